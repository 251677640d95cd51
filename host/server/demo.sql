-- A small invented power utility, enough to reach every editor, picker and refusal. It holds no password or PIN.

INSERT INTO System VALUES
    ('sys-tries', 'MAX_PSW_TRY_CNT', '3'),
    ('sys-days', 'MAX_PSW_DAYS', '90'),
    ('sys-current-group', 'CUR_SRV_GROUP', '1'),
    ('sys-group-1', 'SRV_GROUP_1', 'Основные серверы'),
    ('sys-group-2', 'SRV_GROUP_2', 'Резервные серверы'),
    ('sys-group-12', 'SRV_GROUP_12', 'Серверы отчетов');

-- Plant objects

INSERT INTO Tables VALUES
    ('$Tbl_Substation', 'Substation', 'Подстанции', 'SingularCaption=Подстанция'),
    ('$Tbl_Line', 'Line', 'Линии электропередачи', 'SingularCaption=Линия'),
    ('$Tbl_Transformer', 'Transformer', 'Трансформаторы', NULL);
INSERT INTO IdentifiedObject VALUES
    ('obj-ozernaya', 'Substation', 'ПС 110 кВ Озерная', 'Озерная'),
    ('obj-lugovaya', 'Substation', 'ПС 35 кВ Луговая', 'Луговая'),
    ('obj-zavodskaya', 'Substation', 'ПС 110 кВ Заводская', 'Заводская'),
    ('obj-line-1', 'Line', 'ВЛ 110 кВ Озерная - Заводская', 'Л-101'),
    ('obj-line-2', 'Line', 'ВЛ 35 кВ Озерная - Луговая', 'Л-31'),
    ('obj-t1', 'Transformer', 'Т-1 ПС Озерная', 'Т-1'),
    ('obj-t2', 'Transformer', 'Т-2 ПС Озерная', 'Т-2'),
    ('obj-breaker', 'Breaker', 'В-110 Т-1 ПС Озерная', 'В-110'),
    ('obj-unit-1', 'RemoteUnit', 'Контроллер ПС Озерная', 'КП-1'),
    ('obj-unit-2', 'RemoteUnit', 'Контроллер ПС Луговая', 'КП-2');
INSERT INTO RemoteUnit VALUES ('obj-unit-1'), ('obj-unit-2');

-- Archives

INSERT INTO Archives VALUES
    ('arch-operative', 'Оперативный архив', 'C:\Arch\', 'operative', 2, 1, 1, 1, 3, 12, 0, 0, NULL,
     0, 0, 0, 0, 0, 5, 30, NULL, 180, NULL, 366, NULL),
    ('arch-daily', 'Суточные ведомости', 'C:\Arch\', 'daily', 2, 1, 1, 0, 3, 12, 1, 1, 'reports',
     0, 0, 0, 0, 1, 60, 1830, NULL, NULL, NULL, NULL, NULL),
    ('arch-events', 'События', 'D:\Events\', 'events', 3, 1, 0, 0, 0, 0, 0, 0, NULL,
     0, 0, 1, 0, 0, 0, 366, NULL, NULL, NULL, NULL, NULL);
INSERT INTO MeasurementArchGroup VALUES
    ('grp-analog', 'Телеизмерения', 'Токи, напряжения и мощности' || char(10) || 'по всем подстанциям',
     'arch-operative', 'calc-filter', NULL, 'calc-scale', NULL, 0, NULL, NULL, NULL),
    ('grp-switches', 'Телесигналы', NULL, 'arch-operative', NULL, NULL, NULL, 'КП-1', 0, NULL, NULL, NULL),
    ('grp-energy', 'Электроэнергия', 'Получасовые приращения', 'arch-daily', NULL, 'calc-round', NULL, NULL,
     1, 3, 30, 1),
    ('grp-spare', 'Резерв', NULL, 'arch-events', NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL);
INSERT INTO ArchiveGroupFlags VALUES
    ('flag-invalid', 'grp-analog', 0, 1, 'Недостоверно', 255, '?'),
    ('flag-manual', 'grp-analog', 1, 0, 'Ручной ввод', 16711680, 'Р'),
    ('flag-limit', 'grp-analog', 4, 4, 'Нарушение предела', 33023, '!'),
    ('flag-repair', 'grp-switches', 2, 2, 'В ремонте', 8421504, 'Х');
INSERT INTO ArchiveGroupValues VALUES
    ('value-off', 'grp-switches', '0', 'Отключен', 32768),
    ('value-on', 'grp-switches', '1', 'Включен', 255),
    ('value-fault', 'grp-switches', '2', 'Неисправность', 33023);
INSERT INTO Measurement VALUES ('meas-1', 'grp-analog'), ('meas-2', 'grp-analog'), ('meas-3', 'grp-energy');

-- Calculations

INSERT INTO Calculations VALUES
    ('calc-balance', 'balance', 'Баланс мощности', 0, 'result = incoming - outgoing - losses'),
    ('calc-losses', 'losses', 'Потери в линиях', 0, 'result = 3 * current * current * resistance'),
    ('calc-load', 'load', 'Загрузка трансформаторов', 0, 'result = 100 * power / rated'),
    ('calc-check', 'selfcheck', NULL, 0, 'result = 1'),
    ('calc-filter', 'filter', 'Отбраковка выбросов', 5, 'result = limit(value, low, high)'),
    ('calc-round', 'rounding', 'Округление', 5, 'result = round(value, digits)'),
    ('calc-scale', 'scale', 'Масштабирование', 2, 'result = value * factor');
INSERT INTO CalcGroup VALUES
    ('cycle-minute', 'Ежеминутные', 1, 60, 1, 0),
    ('cycle-hour', 'Часовые', 1, 3600, 0, 30),
    ('cycle-day', 'Суточные', 0, 86400, 12, 300);
INSERT INTO CalcNum VALUES
    ('link-1', 'cycle-minute', 'calc-load', 1),
    ('link-2', 'cycle-minute', 'calc-check', 0),
    ('link-3', 'cycle-hour', 'calc-balance', 1),
    ('link-4', 'cycle-hour', 'calc-losses', 1);

-- Accounts and rights

INSERT INTO PermissionGroups VALUES
    ('group-admins', 'Администраторы', 1, 'Настройка комплекса', 1, 0, NULL),
    ('group-dispatchers', 'Диспетчеры', 2, 'Оперативный персонал', 1, 0, NULL),
    ('group-viewers', 'Наблюдатели', 3, NULL, 1, 0, NULL),
    ('group-services', 'Службы обмена', 4, 'Внешние программы', 2, 1, NULL);
INSERT INTO Users VALUES
    ('user-veresov', 'veresov', 'Вересов', 'Игорь', 'Павлович', 'Служба АСУ', '2-14', 'Администратор', NULL, 0,
     NULL, NULL, unixepoch('now', '-10 days'), 0, NULL, NULL, NULL),
    ('user-lanskaya', 'lanskaya', 'Ланская', 'Мария', 'Олеговна', 'Диспетчерская служба', '2-01', 'Диспетчер',
     'menu-dispatcher', 0, NULL, NULL, unixepoch('now', '-200 days'), 1, NULL, NULL, NULL),
    ('user-gromov', 'gromov', 'Громов', 'Антон', 'Ильич', 'Диспетчерская служба', '2-02', 'Диспетчер', NULL, 0,
     NULL, NULL, unixepoch('now', '-45 days'), 3, NULL, NULL, NULL),
    ('program-exchange', 'exchange', 'Обмен с соседними сетями', NULL, NULL, NULL, NULL, NULL, NULL, 1,
     NULL, NULL, NULL, 0, NULL, NULL, NULL),
    ('program-reports', 'reports', 'Сервер отчетов', NULL, NULL, NULL, NULL, NULL, NULL, 1,
     NULL, NULL, NULL, 3, NULL, NULL, NULL);
INSERT INTO Operations VALUES
    ('op-view', 'Просмотр схем'),
    ('op-control', 'Телеуправление'),
    ('op-confirm', 'Квитирование событий'),
    ('op-manual', 'Ручной ввод'),
    ('op-configure', 'Изменение настроек'),
    ('op-export', 'Выгрузка архивов');
INSERT INTO Permissions VALUES
    ('user-veresov', 2, '$Tbl_Users', NULL),
    ('user-lanskaya', 4, '$Tbl_Users', NULL),
    ('user-gromov', 12, '$Tbl_Users', NULL),
    ('program-exchange', 16, '$Tbl_Users', NULL),
    ('op-view', 14, '$Tbl_Operations', NULL),
    ('op-control', 4, '$Tbl_Operations', NULL),
    ('op-confirm', 6, '$Tbl_Operations', NULL),
    ('op-configure', 2, '$Tbl_Operations', NULL),
    ('op-export', 18, '$Tbl_Operations', NULL);

-- Zones of responsibility

INSERT INTO ZoneFolder VALUES
    ('folder-north', 'Северный район', NULL, 1000),
    ('folder-south', 'Южный район', NULL, 2000),
    ('folder-substations', 'Подстанции', 'folder-north', 1000),
    ('folder-lines', 'Линии', 'folder-north', 2000),
    ('folder-spare', 'Резерв', NULL, 3000);
INSERT INTO Zone_ VALUES
    ('zone-ozernaya', 'Озерная', 'Подстанция со всем оборудованием', 'folder-substations'),
    ('zone-lugovaya', 'Луговая', NULL, 'folder-substations'),
    ('zone-transit', 'Транзит 110 кВ', NULL, 'folder-lines'),
    ('zone-industry', 'Промзона', 'Ведение главного диспетчера', 'folder-south');
INSERT INTO ZoneObject VALUES
    ('member-1', 'zone-ozernaya', 'obj-ozernaya', 0),
    ('member-2', 'zone-ozernaya', 'obj-t2', 1),
    ('member-3', 'zone-ozernaya', 'obj-breaker', 0),
    ('member-4', 'zone-transit', 'obj-line-1', 0),
    ('member-5', 'zone-industry', 'obj-zavodskaya', 0);

-- Organisation structure

INSERT INTO OrgTypes VALUES ('type-grid', 'Сетевая компания'), ('type-branch', 'Филиал'), ('type-client', 'Потребитель');
INSERT INTO MenuFolder VALUES
    ('menus-operative', NULL, 'Оперативный персонал', 1, '1000'),
    ('menus-field', 'menus-operative', 'Выездные бригады', 1, '1000'),
    ('menu-dispatcher', 'menus-operative', 'Меню диспетчера', 0, '2000'),
    ('menu-crew', 'menus-field', 'Меню бригады', 0, '2000'),
    ('menu-common', NULL, 'Общее меню', 0, '2000');
INSERT INTO Organizations VALUES
    ('org-grid', NULL, 'Светлоозерские электросети', 'type-grid', 'zone-transit', NULL, 'menu-common', 0),
    ('org-north', 'org-grid', 'Северный филиал', 'type-branch', NULL, 'zone-ozernaya', NULL, 0),
    ('org-south', 'org-grid', 'Южный филиал', 'type-branch', NULL, NULL, NULL, 0),
    ('org-closed', 'org-grid', 'Западный филиал', 'type-branch', NULL, NULL, NULL, 1),
    ('org-plant', NULL, 'Завод сухих смесей', 'type-client', NULL, 'zone-industry', NULL, 0);
INSERT INTO Departments VALUES
    ('dep-dispatch', 'Organizations', 'org-grid', 'Диспетчерская служба', 'zone-transit', 'zone-transit',
     'menu-dispatcher', 0),
    ('dep-automation', 'Organizations', 'org-grid', 'Служба АСУ', NULL, NULL, NULL, 0),
    ('dep-crew', 'Organizations', 'org-north', 'Выездная бригада', NULL, NULL, 'menu-crew', 0);
INSERT INTO Roles VALUES
    ('role-senior', 'dep-dispatch', 'Старший диспетчер'),
    ('role-dispatcher', 'dep-dispatch', 'Диспетчер');
INSERT INTO Shifts VALUES
    ('shift-day', 'dep-dispatch', 'Дневная', 28800, 72000),
    ('shift-night', 'dep-dispatch', 'Ночная', 72000, 28800);
INSERT INTO ShiftRoles VALUES
    ('duty-1', 'shift-day', 'role-senior'),
    ('duty-2', 'shift-day', 'role-dispatcher'),
    ('duty-3', 'shift-night', 'role-dispatcher');
INSERT INTO Workers VALUES
    ('worker-lanskaya', 'dep-dispatch', 'Ланская', 'Мария', 'Олеговна', 5, 'user-lanskaya', 'menu-dispatcher', 0),
    ('worker-gromov', 'dep-dispatch', 'Громов', 'Антон', 'Ильич', 4, 'user-gromov', NULL, 0),
    ('worker-retired', 'dep-dispatch', 'Тихонов', 'Семен', 'Львович', 5, NULL, NULL, 1),
    ('worker-veresov', 'dep-automation', 'Вересов', 'Игорь', 'Павлович', 3, 'user-veresov', NULL, 0);
INSERT INTO WorkerRoles VALUES
    ('post-1', 'worker-lanskaya', 'role-senior'),
    ('post-2', 'worker-lanskaya', 'role-dispatcher'),
    ('post-3', 'worker-gromov', 'role-dispatcher');
INSERT INTO Phones VALUES
    ('phone-1', 'org-grid', 1, '0005550100', NULL),
    ('phone-2', 'worker-lanskaya', 2, '0005550142', NULL),
    ('phone-3', 'worker-lanskaya', 3, NULL, '201'),
    ('phone-4', 'org-plant', 1, '800005550177', NULL);
INSERT INTO Emails VALUES
    ('mail-1', 'org-grid', 'office@example.org'),
    ('mail-2', 'worker-lanskaya', 'lanskaya@example.org');
