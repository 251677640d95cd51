#pragma once

#include "OrgSteps.h"

#include <QAbstractItemModelTester>
#include <QAction>

/// Keys that differ only in letter case, which the server stores as two keys: "Цех" and "Орлов" belong to "Бета".
constexpr char letterCaseKeys[] = R"(
    INSERT INTO Organizations VALUES
        ('org-plant', NULL, 'Альфа', NULL, NULL, NULL, NULL, 0), ('ORG-PLANT', NULL, 'Бета', NULL, NULL, NULL, NULL, 0),
        ('kid', 'ORG-PLANT', 'Цех', NULL, NULL, NULL, NULL, 0);
    INSERT INTO Departments VALUES
        ('DK11', 'Organizations', 'org-plant', 'Склад', NULL, NULL, NULL, 0),
        ('dk11', 'Organizations', 'ORG-PLANT', 'ОДС', NULL, NULL, NULL, 0);
    INSERT INTO Roles VALUES ('r1', 'dk11', 'Старший');
    INSERT INTO Workers VALUES
        ('w1', 'dk11', 'Орлов', NULL, NULL, NULL, NULL, NULL, 0), ('W1', 'DK11', 'Белов', NULL, NULL, NULL, NULL, NULL, 0);
    INSERT INTO WorkerRoles VALUES ('l1', 'w1', 'r1'), ('l2', 'W1', 'r1');
)";

/// An organisation and a department of one key, as keys made by hand can be: "Альфа" and "Склад" of "Сети".
constexpr char sharedKeys[] = R"(
    INSERT INTO Organizations VALUES
        ('grid', NULL, 'Сети', NULL, NULL, NULL, NULL, 0), ('k1', NULL, 'Альфа', NULL, NULL, NULL, NULL, 0);
    INSERT INTO Departments VALUES ('k1', 'Organizations', 'grid', 'Склад', NULL, NULL, NULL, 0);
)";

/// The organisation window on a small structure, or on the one given, with its tree model under watch.
struct OrgFixture
{
    static constexpr char structure[] = R"(
        INSERT INTO OrgTypes VALUES ('t1', 'Филиал'), ('t2', 'Завод');
        INSERT INTO ZoneFolder VALUES ('zf2', 'Запад', NULL, 2000), ('zf1', 'Центр', NULL, 1000);
        INSERT INTO Zone_ VALUES ('z1', 'Озерная', NULL, 'zf1'), ('z2', 'Луговая', NULL, 'zf1');
        INSERT INTO MenuFolder VALUES
            ('m0', NULL, 'Общее', 0, '2000'), ('mf', NULL, 'Папка', 1, '1000'), ('m1', 'mf', 'Верхнее', 0, '2000'),
            ('mg', 'mf', 'Глубже', 1, '1000'), ('m2', 'mg', 'Нижнее', 0, '2000'), ('ml', 'ml', 'Петля', 1, '1000');
        INSERT INTO Users (KeyLink, login_) VALUES ('u1', 'orlov');
        INSERT INTO Organizations VALUES
            ('grid', NULL, 'Сети', 't1', 'z1', 'gone', 'm2', 0),
            ('south', 'grid', 'Юг', NULL, NULL, NULL, NULL, NULL),
            ('north', 'grid', 'Север', NULL, NULL, NULL, NULL, 0),
            ('closed', 'grid', 'Закрыта', NULL, NULL, NULL, NULL, 1),
            ('inside', 'closed', 'В закрытой', NULL, NULL, NULL, NULL, 0),
            ('orphan', 'later', 'Сирота', NULL, NULL, NULL, NULL, 0),
            ('plant', NULL, 'Завод', NULL, NULL, NULL, NULL, 0);
        INSERT INTO Departments VALUES
            ('duty', 'Organizations', 'grid', 'ОДС', NULL, 'z2', NULL, 0),
            ('store', 'Organizations', 'grid', 'Склад', NULL, NULL, NULL, 0),
            ('old', 'Organizations', 'grid', 'Архив', NULL, NULL, NULL, 1);
        INSERT INTO Roles VALUES ('chief', 'duty', 'Старший'), ('second', 'duty', 'Дежурный');
        INSERT INTO Shifts VALUES ('day', 'duty', 'День', 0, 1);
        INSERT INTO Workers VALUES
            ('orlov', 'duty', 'Орлов', 'Иван', 'Ильич', 4, 'u1', 'm1', 0),
            ('belov', 'duty', 'Белов', 'Олег', NULL, NULL, NULL, NULL, 0),
            ('retired', 'duty', 'Тихонов', NULL, NULL, NULL, NULL, NULL, 1);
        INSERT INTO WorkerRoles VALUES ('l1', 'orlov', 'chief'), ('l2', 'orlov', 'second'), ('l3', 'belov', 'second');
        INSERT INTO Phones VALUES
            ('p1', 'orlov', 2, '0005550142', NULL), ('p2', 'orlov', 3, NULL, '201'),
            ('p3', 'orlov', 9, '1234', NULL), ('p4', 'orlov', 1, '800005550177', NULL),
            ('p5', 'orlov', 1, '90-00-123', NULL);
        INSERT INTO Emails VALUES ('e1', 'orlov', 'orlov@example.org'), ('e2', 'grid', 'office@example.org');
    )";

    OrgFixture() = default;
    explicit OrgFixture(const char* data) : server(data) {}

    /// The database as a window opened now would show it.
    QString freshTree()
    {
        Workstation fresh(server, "OrgStructure");
        return org::tree(fresh);
    }

    /// The tree and the sheets of the current row as a window opened now would show them.
    QString freshView()
    {
        Workstation fresh(server, "OrgStructure");
        org::select(fresh, org::current(desk));
        return org::tree(fresh) + ' ' + org::current(fresh) + ' ' + org::properties(fresh);
    }

    QString view() { return org::tree(desk) + ' ' + org::current(desk) + ' ' + org::properties(desk); }

    bool isBrowsing() { return !desk.window()->hasUnsavedEdits() && !desk.action("actSave")->isEnabled(); }

    TestServer server{structure};
    Workstation desk{server, "OrgStructure"};
    QAbstractItemModelTester tester{desk.view("tvTree")->model()};
};
