/*
 * Checks the record array: key order and seeking, editing, text conversion, packing, and the
 * adding of fields and keys. The tests build a People table, post records into it and compare the
 * order in which a key lists them, often as a string of one-character KeyLink values. A key is
 * kept up record by record once its order has been asked for, so it matters when a test first
 * calls allRecords. Calls that are refused are expected to leave the table as it was.
 */
#include "MDPacking.h"
#include "RecordFields.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// Numbers follow the KeyAdd calls in the People constructor, where KeyLink is key 0. The next key
// a test adds is 3.
enum { ByParentAndName = 1, ByNumber = 2 };

struct People : CMDArray
{
    People()
    {
        for (const char* name : {"KeyLink", "parent", "name"})
            addField(*this, name, MDR_TEXT);
        addField(*this, "number", MDR_INT32);
        KeyAdd("KeyLink", KeyExact);
        KeyAdd("parent;name", KeyIgnoreCase);
        KeyAdd("number", KeyExact);
    }

    // Values go in by field position, and a short list leaves the remaining fields unset, which
    // differs from setting them to null. The result is the posted record, which tests go on to
    // edit or delete.
    MDRData* add(const QVariantList& values)
    {
        MDRData* record = MDARecNew(arrayHandle);
        for (int i = 0; i < values.size(); ++i)
            setField(record, i, values[i]);
        return RecPost(record);
    }
};

QString keys(const std::vector<MDRData*>& records)
{
    QString text;
    for (const MDRData* record : records)
        text += keyOf(record);
    return text;
}

} // namespace

class DataArrayTest : public QObject
{
    Q_OBJECT

private slots:
    void ordersNullsFirstIgnoringCaseWithYoAfterYe()
    {
        People people;
        const QVariantList names{"Жук", "ёж", "ель", QVariant(), "ЕЛЬ", ""};
        for (int i = 0; i < names.size(); ++i)
            people.add({QString::number(i), "p", names[i]});
        // Null comes first, then the empty text. Without case, ель (2) and ЕЛЬ (4) tie and stay in
        // posting order, then come ёж (1) and Жук (0).
        QCOMPARE(keys(allRecords(people, ByParentAndName)), "352410");
        people.KeyAdd("name", KeyExact);
        // An exact key goes by Windows-1251 bytes: ё is B8, Е C5, Ж C6 and е E5, which gives 1, 4,
        // 0, 2 after the null and the empty text.
        QCOMPARE(keys(allRecords(people, 3)), "351402");
    }

    void seeksByLeadingValues()
    {
        People people;
        people.add({"a", "P", "x"});
        people.add({"b", QVariant(), "y"});
        people.add({"c", "p", "A"});
        people.add({"?", "r", "z"});
        const auto seek = [&](const char* parent) {
            // The empty second value does not narrow the search: "p" finds c although its name is
            // "A".
            const MDRVar values[] = {parent ? MDRVar::ofBytes(parent) : MDRVar(), MDRVar()};
            int position = 0;
            const MDRData* found = MDARecSeekV(people.arrayHandle, ByParentAndName, values, &position);
            return keyOf(found) + QString::number(position);
        };
        // The key order is b (null), c, a, ?. No parent is "q", so no record is returned, but
        // position 3 tells where it would go, before "r"; "s" lies past the end and gives -1.
        QCOMPARE((QStringList{seek(nullptr), seek("p"), seek("q"), seek("s")}), (QStringList{"b0", "c1", "3", "-1"}));
        QCOMPARE(keys(recordsWith(people, ByParentAndName, {"p"})), "ca");
        QCOMPARE(keys(recordsWith(people, ByParentAndName, {QVariant()})), "b");
        // In findRecord a null is a value to match, and neither record under "p" has a null name.
        QVERIFY(!findRecord(people, ByParentAndName, {"p", QVariant()}));
        // 中 has no Windows-1251 code. Replacing it with a question mark would wrongly find the
        // record keyed "?".
        QVERIFY(!findByKey(people, "中"));
    }

    void editKeepsTheAddressAndShowsOnlyWhenPosted()
    {
        People people;
        MDRData* first = people.add({"a", "p", "x", 1});
        people.add({"b", "p", "y", 2});
        MDRData* copy = MDARecEdit(first);
        setField(copy, "NUMBER", 3);
        // The change sits in the copy, so the key still sees number 1 for a until RecPost puts 3
        // into the original record at its old address.
        QCOMPARE(keys(allRecords(people, ByNumber)), "ab");
        QCOMPARE(people.RecPost(copy), first);
        QCOMPARE(keys(allRecords(people, ByNumber)), "ba");

        copy = MDARecEdit(first);
        people.RecDel(first);
        // With the original deleted, the copy has nothing to go back to: RecPost returns null and
        // does not add it as a new record.
        QVERIFY(!people.RecPost(copy));
        QCOMPARE(people.RecCount(), 1);
    }

    void keysStayInOrderUnderRandomChanges()
    {
        People people;
        QRandomGenerator random(7);
        std::vector<MDRData*> posted;
        allRecords(people, ByNumber); // from here on the key is kept up record by record
        for (int step = 0; step < 30000; ++step) {
            const bool shrinking = step > 15000;
            // Of 6 possible values, 0 to 3 add, 4 changes and 5 deletes, so the table grows. Of
            // 20, 15 delete, so it shrinks after step 15000. An empty table can only be added to.
            const int action = posted.empty() ? 0 : random.bounded(shrinking ? 20 : 6);
            const auto victim = posted.begin() + random.bounded(qMax<int>(1, posted.size()));
            if (action < 4) {
                posted.push_back(people.add({QString::number(step), "p", "n", random.bounded(500)}));
            } else if (action == 4) {
                setField(*victim, "number", random.bounded(500));
            } else {
                people.RecDel(*victim);
                posted.erase(victim);
            }
            if (step % 2500 == 2499) {
                auto expected = posted;
                // posted is in posting order, so the stable sort requires records with equal
                // numbers to keep that order, even after a number was changed in place. With only
                // 500 numbers, ties are frequent.
                std::stable_sort(expected.begin(), expected.end(),
                                 [](auto* a, auto* b) { return intOf(a, "number") < intOf(b, "number"); });
                QVERIFY(allRecords(people, ByNumber) == expected);
            }
        }
    }

    void keySortedAtOnceMatchesTheKeyKeptUpRecordByRecord()
    {
        // Short texts over a few letters of both cases, Ё, Е, other bytes and nulls give many ties and near-ties.
        // A quarter start with one long run, so that their first eight bytes tie and those that need escapes are long.
        const char alphabet[] = "aAbB\xA8\xB8\xC5\xE5\xC6\xE6\x80\x90\xFF-\x01\x02";
        // The literal is split because \x01A would be read as a single hex escape.
        const QByteArray run("aB\x01\xE5-\x02\xFF\x01"
                             "A");
        QRandomGenerator random(11);
        const auto text = [&]() -> QVariant {
            if (random.bounded(8) == 0)
                return {};
            QByteArray bytes = random.bounded(4) == 0 ? run : QByteArray();
            for (int length = random.bounded(4); length > 0; --length)
                bytes += alphabet[random.bounded(int(sizeof alphabet) - 1)];
            return bytes;
        };
        People keptUp, sortedAtOnce;
        for (People* people : {&keptUp, &sortedAtOnce}) {
            people->KeyAdd("number;name", KeyIgnoreCase);
            people->KeyAdd("name;parent", KeyExact);
            people->KeyAdd("name", KeyExact);
        }
        // Asking for the orders while keptUp is empty makes each later add maintain them.
        // sortedAtOnce is not asked before compare, so it sorts all 3000 records in one go.
        for (int key : {int(ByParentAndName), 3, 4, 5})
            allRecords(keptUp, key);
        for (int i = 0; i < 3000; ++i) {
            const QVariantList values{QString::number(i), text(), text(), random.bounded(3)};
            keptUp.add(values);
            sortedAtOnce.add(values);
        }
        const auto order = [](const People& people, int key) {
            QStringList list;
            for (const MDRData* record : allRecords(people, key))
                list.append(keyOf(record));
            return list;
        };
        const auto compare = [&] {
            for (int key : {int(ByParentAndName), 3, 4, 5})
                QCOMPARE(order(sortedAtOnce, key), order(keptUp, key));
        };
        compare();
        // The order sorted at once is kept up from then on, through the same changes.
        for (int i = 0; i < 3000; ++i) {
            // Random values are drawn once, outside the inner loop, so both tables go through
            // identical changes. A key removed earlier may be drawn again and is then added anew.
            const QString key = QString::number(random.bounded(3000));
            const QVariant name = text();
            const bool removes = random.bounded(3) == 0;
            for (People* people : {&keptUp, &sortedAtOnce}) {
                if (MDRData* record = findByKey(*people, key); record && removes)
                    people->RecDel(record);
                else if (record)
                    setField(record, "name", name);
                else
                    people->add({key, name, name, 1});
            }
        }
        compare();
    }

    void refusesValuesThatWouldChangeOnTheWay()
    {
        People people;
        MDRData* record = people.add({"a", "p", "Ёлка №5", 7});
        // The first text has a character outside Windows-1251; the second has a zero character in
        // the middle, where a zero-terminated reading would stop.
        for (const QVariant& text : {QVariant("a中"), QVariant(QString("a") + QChar(0) + 'b')})
            QVERIFY(!setField(record, "name", text));
        // Trailing letters, an empty text and a number above the 32-bit limit of 2147483647 are
        // all refused instead of being cut or turned into 0.
        for (const QVariant& number : {QVariant("12a"), QVariant(""), QVariant(5000000000LL)})
            QVERIFY(!setField(record, "number", number));
        QCOMPARE(bytesOf(record, "name"), "\xA8\xEB\xEA\xE0 \xB9\x35");
        QCOMPARE(intOf(record, "number"), 7);
    }

    void wrapperGuardsForeignRecordsAndMissingFields()
    {
        People people, others;
        MDRData* foreign = others.add({"a"});
        QVERIFY(!people.RecPost(foreign));
        QCOMPARE(people.resultCode, 0);
        people.RecDel(foreign);
        QCOMPARE(people.resultCode, -5);
        MDRVar value;
        others.GetVal(foreign, 256, value);
        QVERIFY(value.toBytes() == "a");
        // value still holds "a" from the previous call, so a missing field has to reset it.
        others.GetVal(foreign, "missing", value);
        QCOMPARE(value.type, MDR_NONE);
        others.CopyFrom(nullptr, CopyAll);
        QCOMPARE(others.resultCode, -3);
        QCOMPARE(others.RecCount(), 1);
    }

    void packingKeepsEverythingAndNoticesDamage()
    {
        People people;
        MDRSetFlags(people.add({"a", QVariant(), "", 256}), ChangeUpdate);
        people.add({"b", "p", "Имя"});
        const std::string packed = MDXArrayPack(people.arrayHandle);
        CMDArray out;
        const auto unpack = [&](const std::string& text) { return MDXArrayUnPack(out.arrayHandle, text.c_str(), 1); };
        QCOMPARE(unpack(packed), 0);
        const MDRData* first = findRecord(out, ByNumber, {256});
        // A null that was set, an empty text and a field never set stay three different things
        // after unpacking: parent, name and, in record b, number.
        QVERIFY(isNull(first, "parent") && isMarked(first, "parent") && !isNull(first, "name"));
        QCOMPARE(MDRGetFlags(first), ChangeUpdate);
        QVERIFY(!isMarked(findByKey(out, "b"), "number"));

        // Each shortened text and each text with one flipped bit must fail. All attempts unpack
        // into the same out, whose two records have to be there at the end.
        for (std::size_t i = 0; i < packed.size(); ++i) {
            QCOMPARE(unpack(packed.substr(0, i)), -4);
            QCOMPARE(unpack(std::string(packed).replace(i, 1, 1, char(packed[i] ^ 0x10))), -4);
        }
        QCOMPARE(keys(allRecords(out)), "ab");

        // Under a valid checksum, the lengths and counts are all that protects the reader.
        const std::string contents = *MDXUnseal(packed);
        for (std::size_t i = 0; i < contents.size(); ++i) {
            QCOMPARE(unpack(MDXSeal(contents.substr(0, i))), -4);
            for (char byte : {'\x00', '\x7F', '\xFF'}) {
                // The result is ignored, since altered contents may still be valid. Whether
                // accepted or refused, each key must list exactly as many records as RecCount
                // reports.
                unpack(MDXSeal(std::string(contents).replace(i, 1, 1, byte)));
                for (int key = 0; key < MDAKeyCount(out.arrayHandle); ++key)
                    QCOMPARE(int(allRecords(out, key).size()), out.RecCount());
            }
        }
    }

    // Fields are added all at once or not at all, so that a refused structure leaves the table as it was.
    void fieldsAreAddedTogetherOrNotAtAll()
    {
        People people;
        MDRData* record = people.add({"a", "p", "n", 7});
        const auto descriptors = [](std::initializer_list<const char*> names) {
            std::vector<MDFieldDescriptor> fields;
            for (const char* name : names) {
                fields.push_back({{}, 0, MDR_TEXT});
                qstrncpy(fields.back().name, name, sizeof fields.back().name);
            }
            return fields;
        };
        // Names clash without regard to case: NAME with the existing field name, and Extra with
        // extra in the same call. The good names before them must not stay behind.
        for (const auto& refused : {descriptors({"extra", "NAME"}), descriptors({"extra", "more", "Extra"})})
            QCOMPARE(MDAFldAdd(people.arrayHandle, int(refused.size()), refused.data()), int(MD_BAD_ARGUMENT));
        QCOMPARE(people.FldCount(), 4);
        const auto accepted = descriptors({"extra", "more"});
        QCOMPARE(MDAFldAdd(people.arrayHandle, 2, accepted.data()), int(MD_OK));
        QCOMPARE(people.FldCount(), 6);
        QVERIFY(setField(record, "more", "m"));
        QCOMPARE(bytesOf(record, "more"), "m");
        QCOMPARE(intOf(record, "number"), 7);
    }

    // So are keys: a refused call leaves the array packing as it did.
    void keysAreAddedTogetherOrNotAtAll()
    {
        People people;
        people.add({"a", "p", "Имя", 7});
        const std::string before = MDXArrayPack(people.arrayHandle);
        const auto descriptors = [](std::initializer_list<std::pair<const char*, int>> keys) {
            std::vector<MDKeyDescriptor> made;
            for (const auto& [fields, mode] : keys) {
                made.push_back({{}, 0, mode});
                qstrncpy(made.back().fields, fields, sizeof made.back().fields);
            }
            return made;
        };
        // Each list starts with a good key and fails on a later one: an unknown field, a negative
        // mode, or an unknown field within a field list.
        for (const auto& refused :
             {descriptors({{"name", KeyExact}, {"nothing", KeyExact}}),
              descriptors({{"name", KeyExact}, {"number", -1}}),
              descriptors({{"name", KeyIgnoreCase}, {"number", KeyExact}, {"parent;missing", KeyExact}})}) {
            QCOMPARE(MDAKeyAdd(people.arrayHandle, int(refused.size()), refused.data()), int(MD_BAD_ARGUMENT));
            QCOMPARE(MDXArrayPack(people.arrayHandle), before);
        }
        const auto accepted = descriptors({{"name", KeyIgnoreCase}, {"number;name", KeyExact}});
        QCOMPARE(MDAKeyAdd(people.arrayHandle, 2, accepted.data()), int(MD_OK));
        QCOMPARE(MDAKeyCount(people.arrayHandle), 5);
        // Keys 0 to 2 come from People, so the new ones are 3 and 4. Key 3 ignores case and finds
        // Имя by имя; key 4 needs both values.
        QCOMPARE(keyOf(findRecord(people, 3, {"имя"})) + keyOf(findRecord(people, 4, {7, "Имя"})), "aa");
    }

    // An unpacked record's texts lie together: a text read earlier must neither move nor go while the others change,
    // and a copy must hold texts of its own.
    void unpackedTextsStayWhereTheyAreThroughEditsAndCopies()
    {
        const QString name = "Наименование записи, длинное", parent = "Другой родитель, тоже длинный";
        People people;
        people.add({"a", "p", name, 1});
        auto unpacked = std::make_unique<CMDArray>();
        QCOMPARE(MDXArrayUnPack(unpacked->arrayHandle, MDXArrayPack(people.arrayHandle).c_str(), 1), 0);
        MDRData* record = findByKey(*unpacked, "a");
        const auto nameText = [](const MDRData* of) { return valueOf(of, "name").toBytes().data(); };
        const char* const read = nameText(record);

        setField(record, "parent", parent);
        MDRData* copy = MDARecEdit(record);
        setField(copy, "number", 2);
        QCOMPARE(unpacked->RecPost(copy), record);
        QCOMPARE(nameText(record), read);
        QCOMPARE(textOf(record, "name"), name);

        CMDArray copied;
        copied.CopyFrom(unpacked.get(), CopyAll);
        // Destroying the source first means that any text the copy merely pointed to would be gone
        // when read below.
        unpacked.reset();
        const MDRData* kept = findByKey(copied, "a");
        QCOMPARE((QVariantList{textOf(kept, "parent"), textOf(kept, "name"), intOf(kept, "number")}),
                 (QVariantList{parent, name, 2}));
    }

    // Each key is kept up to date on every post, so many keys over many records would hold the program for long.
    void refusesMoreKeysThanATableCanUse()
    {
        CMDArray most;
        for (int i = 0; i < MDMaxKeys; ++i)
            QCOMPARE(most.KeyAdd("", KeyExact), 0);
        QCOMPARE(most.KeyAdd("", KeyExact), int(MD_BAD_ARGUMENT));
        CMDArray out;
        QCOMPARE(MDXArrayUnPack(out.arrayHandle, MDXArrayPack(most.arrayHandle).c_str(), 1), 0);
        QCOMPARE(MDAKeyCount(out.arrayHandle), MDMaxKeys);

        // No fields, the keys with mode 0 and no fields each, and no records.
        const auto emptyKeys = [](int count) {
            // For count 2 the contents are seven bytes: 0 fields, 2 keys, four zeros for the two
            // keys and 0 records.
            return MDXSeal('\0' + std::string(1, char(count)) + std::string(2 * count, '\0') + '\0');
        };
        QCOMPARE(MDXArrayUnPack(out.arrayHandle, emptyKeys(2).c_str(), 1), 0);
        QCOMPARE(MDXArrayUnPack(out.arrayHandle, emptyKeys(MDMaxKeys + 1).c_str(), 1), -4);
        QCOMPARE(MDAKeyCount(out.arrayHandle), 2);
    }

    // Whatever key an array accepts, its packed form unpacks with that key.
    void everyKeyThatIsAcceptedCanBeUnpacked_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exact") << int(KeyExact) << true;
        QTest::newRow("ignoring case") << int(KeyIgnoreCase) << true;
        // A mode need not be one of the two named ones, but negative modes are refused.
        QTest::newRow("largest") << INT32_MAX << true;
        QTest::newRow("minus one") << -1 << false;
        QTest::newRow("smallest") << INT32_MIN << false;
    }

    void everyKeyThatIsAcceptedCanBeUnpacked()
    {
        QFETCH(int, mode);
        QFETCH(bool, accepted);
        People people;
        people.add({"a", "p", "Имя", 1});
        QCOMPARE(people.KeyAdd("name", mode), accepted ? 0 : int(MD_BAD_ARGUMENT));
        QCOMPARE(MDAKeyCount(people.arrayHandle), accepted ? 4 : 3);
        CMDArray out;
        QCOMPARE(MDXArrayUnPack(out.arrayHandle, MDXArrayPack(people.arrayHandle).c_str(), 1), 0);
        QCOMPARE(MDAKeyCount(out.arrayHandle), MDAKeyCount(people.arrayHandle));
    }
};

QTEST_GUILESS_MAIN(DataArrayTest)
#include "DataArrayTest.moc"
