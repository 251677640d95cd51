// Items of two kinds that share one key, as keys made by hand can: each keeps its own sheet, save, deletion, drop
// and notifications.

#include "ZonesWindow.h"

namespace {

/// Zone "Вест" has the key of folder "Запад", and object "В-3" that of zone "Бор".
const QString sharedKeys = QString(zonesData) + R"(
    INSERT INTO Zone_ VALUES ('west', 'Вест', NULL, 'south');
    INSERT INTO ZoneObject VALUES ('b', 'c', 'o3', 0);)";

/// The four records of the two keys: folder "Запад", zone "Вест", zone "Бор" and object "В-3", each NULL once gone.
constexpr char sharedRecords[] =
    "SELECT (SELECT caption || '/' || ifnull(ParentKey, '') FROM ZoneFolder WHERE KeyLink = 'west'), "
    "(SELECT name_ || '/' || FolderKey FROM Zone_ WHERE KeyLink = 'west'), "
    "(SELECT name_ || '/' || ifnull(comment, '') || '/' || FolderKey FROM Zone_ WHERE KeyLink = 'b'), "
    "(SELECT ZoneKey || '/' || exclude FROM ZoneObject WHERE KeyLink = 'b')";

QString view(const ZonesWindow& window)
{
    return window.tree() + ' ' + window.current() + ' ' + window.sheet();
}

/// What a window opened now shows, on the row that is current in `mine`.
QString freshView(TestServer& server, const ZonesWindow& mine)
{
    ZonesWindow fresh(server);
    fresh.select(mine.current());
    return view(fresh);
}

/// An empty text stands for a click that toggles the property.
bool edit(ZonesWindow& window, const QString& path, const QString& property, const QString& text)
{
    return window.select(path) &&
           (text.isEmpty() ? window.click("tvProp", property, 1) : window.typeInto(property, text));
}

struct Edit
{
    const char* path;
    const char* property;
    const char* text;

    /// The row's name once the edit is saved.
    QString savedName() const { return QString(property) == "Наименование" ? text : QString(path).section('/', -1); }
};

} // namespace

class ZonesSharedKeysTest : public QObject
{
    Q_OBJECT

private slots:
    // Each item is selected right after the other of its key, which the window must not take for the same row.
    void sheetSaveAndDeletionActOnTheSelectedItem()
    {
        const std::vector<std::tuple<const char*, Edit, const char*, const char*>> cases{
            {"Вест",
             {"Запад", "Наименование", "Закат"},
             "Закат/|Вест/south|Бор//north|c/0",
             "NULL|Вест/south|Бор//north|c/0"},
            {"Запад",
             {"Вест", "Наименование", "Восход"},
             "Запад/|Восход/south|Бор//north|c/0",
             "Запад/|NULL|Бор//north|c/0"},
            {"В-3",
             {"Бор", "Комментарий", "сосны"},
             "Запад/|Вест/south|Бор/сосны/north|c/0",
             "Запад/|Вест/south|NULL|c/0"},
            {"Бор",
             {"В-3", "Исключение из зоны", ""},
             "Запад/|Вест/south|Бор//north|c/1",
             "Запад/|Вест/south|Бор//north|NULL"},
        };
        for (const auto& [other, change, saved, deleted] : cases) {
            TestServer server(sharedKeys);
            ZonesWindow mine(server);
            QVERIFY(mine.select(other) && mine.select(change.path));
            QVERIFY2(mine.sheet().contains(QString("Наименование|") + change.path), qPrintable(mine.sheet()));
            QCOMPARE(view(mine), freshView(server, mine));
            QVERIFY(edit(mine, change.path, change.property, change.text) && mine.trigger("actSave"));
            QCOMPARE(server.query(sharedRecords), saved);
            QVERIFY(mine.current().endsWith(change.savedName()));
            QCOMPARE(view(mine), freshView(server, mine));
            QVERIFY(mine.trigger("actDelete") && mine.answerPopUp(QDialogButtonBox::Yes));
            QCOMPARE(server.query(sharedRecords), deleted);
            QCOMPARE(view(mine), freshView(server, mine));
        }
    }

    // Alone, or carrying the pending edit of the other item of its key.
    void dropMovesTheDraggedItem()
    {
        const std::vector<std::tuple<Edit, const char*, const char*, const char*>> cases{
            {{}, "Запад", "Юг", "Запад/south|Вест/south|Бор//north|c/0"},
            {{}, "Вест", "Север", "Запад/|Вест/north|Бор//north|c/0"},
            {{}, "Бор", "Юг", "Запад/|Вест/south|Бор//south|c/0"},
            {{}, "В-3", "Аул", "Запад/|Вест/south|Бор//north|a/0"},
            {{"Вест", "Наименование", "Восход"}, "Запад", "Юг", "Запад/south|Восход/south|Бор//north|c/0"},
            {{"Бор", "Комментарий", "сосны"}, "В-3", "Аул", "Запад/|Вест/south|Бор/сосны/north|a/0"},
        };
        for (const auto& [pending, source, target, stored] : cases) {
            TestServer server(sharedKeys);
            ZonesWindow mine(server);
            QVERIFY(!pending.path || edit(mine, pending.path, pending.property, pending.text));
            QVERIFY(mine.drag(source, target));
            QCOMPARE(server.query(sharedRecords), stored);
            QCOMPARE(mine.writes(), 1);
            QVERIFY(!mine.isPending());
            QCOMPARE(view(mine), freshView(server, mine));
        }
    }

    // A change made elsewhere to one item of a key, still queued when Save is pressed or taken in before, reaches
    // that item's row alone and leaves the other's edit pending, unless the edited item itself went.
    void changeElsewhereReachesOnlyItsOwnItem()
    {
        const std::vector<std::tuple<Edit, Elsewhere, const char*, const char*>> cases{
            {{"Вест", "Наименование", "Восход"},
             {"ZoneFolder", "west", {{"caption", "ЗАКАТ"}}},
             "ЗАКАТ/|Восход/south|Бор//north|c/0",
             ""},
            {{"Вест", "Наименование", "Восход"}, {"ZoneFolder", "west", {}}, "NULL|Восход/south|Бор//north|c/0", ""},
            {{"Запад", "Наименование", "Закат"},
             {"Zone_", "west", {{"FolderKey", "north"}}},
             "Закат/|Вест/north|Бор//north|c/0",
             ""},
            {{"Запад", "Наименование", "Закат"}, {"Zone_", "west", {}}, "Закат/|NULL|Бор//north|c/0", ""},
            {{"Бор", "Комментарий", "сосны"},
             {"ZoneObject", "b", {{"exclude", true}}},
             "Запад/|Вест/south|Бор/сосны/north|c/1",
             ""},
            {{"В-3", "Исключение из зоны", ""}, {"Zone_", "b", {}}, "Запад/|Вест/south|NULL|c/1", ""},
            {{"В-3", "Исключение из зоны", ""},
             {"ZoneObject", "b", {}},
             "Запад/|Вест/south|Бор//north|NULL",
             "Редактируемый объект удален на другом рабочем месте. Данные не сохранены."},
        };
        for (const auto& [pending, change, stored, message] : cases) {
            for (const bool takenIn : {false, true}) {
                TestServer server(sharedKeys);
                ZonesWindow mine(server);
                QVERIFY(edit(mine, pending.path, pending.property, pending.text));
                QVERIFY(change.makeIn(server));
                if (takenIn)
                    mine.settle();
                mine.action("actSave")->trigger();
                mine.settle();
                QCOMPARE(server.query(sharedRecords), stored);
                QCOMPARE(mine.popUpText(), message);
                mine.answerPopUp(QDialogButtonBox::Ok);
                QVERIFY(!mine.isPending());
                QCOMPARE(view(mine), freshView(server, mine));
                QVERIFY(*message || mine.current().endsWith(pending.savedName()));
            }
        }
    }

    // Browsing, the window follows the item that was changed elsewhere, not the other of its key.
    void notifiedItemIsFoundByItsKind()
    {
        const std::vector<std::tuple<const char*, Elsewhere, const char*>> cases{
            {"Вест", {"ZoneFolder", "west", {{"caption", "ЗАКАТ"}}}, "ЗАКАТ"},
            {"Запад", {"Zone_", "west", {{"comment", "ветер"}}}, "Юг/Вест"},
            {"В-3", {"Zone_", "b", {{"comment", "сосны"}}}, "Север/Бор"},
            {"Бор", {"ZoneObject", "b", {{"exclude", true}}}, "Юг/Порт/В-3"},
        };
        for (const auto& [shown, change, current] : cases) {
            TestServer server(sharedKeys);
            ZonesWindow mine(server);
            QVERIFY(mine.select(shown) && change.makeIn(server));
            mine.settle();
            QCOMPARE(mine.current(), current);
            QCOMPARE(view(mine), freshView(server, mine));
        }
    }
};

QTEST_MAIN(ZonesSharedKeysTest)
#include "ZonesSharedKeysTest.moc"
