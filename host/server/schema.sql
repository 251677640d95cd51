-- The server's tables, and the descriptions that the property sheets are built from.
-- A statement ends with a semicolon at the end of a line. The order of the columns is the order of a record's fields.

CREATE TABLE Tables (KeyLink TEXT PRIMARY KEY NOT NULL, nameLat TEXT, nameLoc TEXT, param TEXT);
CREATE TABLE Fields (KeyLink TEXT PRIMARY KEY NOT NULL, TablesKey TEXT, nameLat TEXT, nameLoc TEXT, hint TEXT,
    FieldsTypeKey TEXT, param TEXT);
CREATE TABLE System (KeyLink TEXT PRIMARY KEY NOT NULL, SPARAM TEXT, SVALUE TEXT);
CREATE TABLE Archives (KeyLink TEXT PRIMARY KEY NOT NULL, nameLoc TEXT, filePath TEXT, archiveName TEXT, type_ INTEGER,
    work_ BOOLEAN, replic BOOLEAN, synSign BOOLEAN, synRecForward INTEGER, synRecBack INTEGER, changeSign BOOLEAN,
    conSql BOOLEAN, sqlSource TEXT, cycleYearSign BOOLEAN, cycleQuarterSign BOOLEAN, cycleMonSign BOOLEAN,
    cycleWeekSign BOOLEAN, cycleDaySign BOOLEAN, cycleMin INTEGER, depthDay INTEGER, depthMin INTEGER,
    depthDay1 INTEGER, depthMin1 INTEGER, depthDay2 INTEGER, depthMin2 INTEGER);
CREATE TABLE MeasurementArchGroup (KeyLink TEXT PRIMARY KEY NOT NULL, name_ TEXT, comment TEXT, ArchivesKey TEXT,
    CalcBefore TEXT, CalcAfter TEXT, CalcRead TEXT, RemoteUnitKey TEXT, aggregatedData BOOLEAN,
    aggregateFunction INTEGER, aggregateMinutes INTEGER, aggregateValidOnly BOOLEAN);
CREATE TABLE ArchiveGroupFlags (KeyLink TEXT PRIMARY KEY NOT NULL, MeasurementArchGroupKey TEXT, bitNumber INTEGER,
    priority INTEGER, name_ TEXT, color INTEGER, symbol TEXT);
CREATE TABLE ArchiveGroupValues (KeyLink TEXT PRIMARY KEY NOT NULL, MeasurementArchGroupKey TEXT, archValue TEXT,
    displayValue TEXT, color INTEGER);
CREATE TABLE Measurement (KeyLink TEXT PRIMARY KEY NOT NULL, MeasurementArchGroupKey TEXT);
CREATE TABLE IdentifiedObject (KeyLink TEXT PRIMARY KEY NOT NULL, ClassName TEXT, name_ TEXT, localName TEXT);
CREATE TABLE RemoteUnit (KeyLink TEXT PRIMARY KEY NOT NULL);
CREATE TABLE Calculations (KeyLink TEXT PRIMARY KEY NOT NULL, fname TEXT, nameLoc TEXT, pnum INTEGER, body TEXT);
CREATE TABLE CalcGroup (KeyLink TEXT PRIMARY KEY NOT NULL, nameLoc TEXT, work_ BOOLEAN, cycleSec INTEGER,
    srvGroup INTEGER, delay INTEGER);
CREATE TABLE CalcNum (KeyLink TEXT PRIMARY KEY NOT NULL, CalcCycleKey TEXT, CalculationsKey TEXT, work_ BOOLEAN);
CREATE TABLE PermissionGroups (KeyLink TEXT PRIMARY KEY NOT NULL, nameLoc TEXT, number_ INTEGER, comment TEXT,
    category INTEGER, program BOOLEAN, reserved TEXT);
CREATE TABLE Users (KeyLink TEXT PRIMARY KEY NOT NULL, login_ TEXT, lastName TEXT, firstName TEXT, midlName TEXT,
    department TEXT, phone TEXT, post TEXT, MenuFolderKey TEXT, program BOOLEAN, psw_log TEXT, psw_cmd TEXT,
    psw_ChgTime REAL, psw_CntFails INTEGER, userAddr TEXT, userTUAddr TEXT, reserved TEXT);
CREATE TABLE Permissions (KeyLink TEXT PRIMARY KEY NOT NULL, mask INTEGER, TablesKey TEXT, PermissionGroupsKey TEXT);
CREATE TABLE Operations (KeyLink TEXT PRIMARY KEY NOT NULL, nameLoc TEXT);
CREATE TABLE ZoneFolder (KeyLink TEXT PRIMARY KEY NOT NULL, caption TEXT, ParentKey TEXT, order_ INTEGER);
CREATE TABLE Zone_ (KeyLink TEXT PRIMARY KEY NOT NULL, name_ TEXT, comment TEXT, FolderKey TEXT);
CREATE TABLE ZoneObject (KeyLink TEXT PRIMARY KEY NOT NULL, ZoneKey TEXT, ObjectKey TEXT, exclude BOOLEAN);
CREATE TABLE OrgTypes (KeyLink TEXT PRIMARY KEY NOT NULL, name_ TEXT);
CREATE TABLE Organizations (KeyLink TEXT PRIMARY KEY NOT NULL, ParentKey TEXT, name_ TEXT, OrgTypeKey TEXT,
    ResolutionZoneKey TEXT, ControlZoneKey TEXT, MenuFolderKey TEXT, deleted_ BOOLEAN);
CREATE TABLE Departments (KeyLink TEXT PRIMARY KEY NOT NULL, ParentTableName TEXT, ParentKey TEXT, name_ TEXT,
    ResolutionZoneKey TEXT, ControlZoneKey TEXT, MenuFolderKey TEXT, deleted_ BOOLEAN);
CREATE TABLE MenuFolder (KeyLink TEXT PRIMARY KEY NOT NULL, ParentKey TEXT, caption TEXT, isFolder BOOLEAN,
    order_ TEXT);
CREATE TABLE Roles (KeyLink TEXT PRIMARY KEY NOT NULL, DepartmentKey TEXT, name_ TEXT);
CREATE TABLE Shifts (KeyLink TEXT PRIMARY KEY NOT NULL, DepartmentKey TEXT, name_ TEXT, startTime REAL, endTime REAL);
CREATE TABLE ShiftRoles (KeyLink TEXT PRIMARY KEY NOT NULL, ShiftKey TEXT, RoleKey TEXT);
CREATE TABLE Workers (KeyLink TEXT PRIMARY KEY NOT NULL, DepartmentKey TEXT, lastName TEXT, firstName TEXT,
    patronymicName TEXT, numberSafetyGroup INTEGER, UserKey TEXT, MenuFolderKey TEXT, deleted_ BOOLEAN);
CREATE TABLE WorkerRoles (KeyLink TEXT PRIMARY KEY NOT NULL, WorkerKey TEXT, RoleKey TEXT);
CREATE TABLE Phones (KeyLink TEXT PRIMARY KEY NOT NULL, RowKey TEXT, type_ INTEGER, number_ TEXT, extensionNumber TEXT);
CREATE TABLE Emails (KeyLink TEXT PRIMARY KEY NOT NULL, RowKey TEXT, email TEXT);

CREATE INDEX ArchiveGroupFlagsOfGroup ON ArchiveGroupFlags (MeasurementArchGroupKey);
CREATE INDEX ArchiveGroupValuesOfGroup ON ArchiveGroupValues (MeasurementArchGroupKey);
CREATE INDEX MeasurementOfGroup ON Measurement (MeasurementArchGroupKey);

INSERT INTO Tables SELECT '$Tbl_' || column1, column1, column2, 'SingularCaption=' || column3 FROM (VALUES
    ('Tables', 'Таблицы', 'Таблица'),
    ('Fields', 'Поля таблиц', 'Поле'),
    ('System', 'Параметры системы', 'Параметр'),
    ('Archives', 'Архивы', 'Архив'),
    ('MeasurementArchGroup', 'Архивные группы измерений', 'Архивная группа'),
    ('ArchiveGroupFlags', 'Флаги архивных групп', 'Флаг'),
    ('ArchiveGroupValues', 'Форматы значений', 'Формат значения'),
    ('Measurement', 'Измерения', 'Измерение'),
    ('IdentifiedObject', 'Объекты модели', 'Объект'),
    ('RemoteUnit', 'Устройства телемеханики', 'Устройство телемеханики'),
    ('Calculations', 'Расчеты', 'Расчет'),
    ('CalcGroup', 'Группы расчетов', 'Группа расчетов'),
    ('CalcNum', 'Расчеты в группах', 'Расчет в группе'),
    ('PermissionGroups', 'Группы прав', 'Группа'),
    ('Users', 'Пользователи', 'Пользователь'),
    ('Permissions', 'Права', 'Право'),
    ('Operations', 'Операции', 'Операция'),
    ('ZoneFolder', 'Дерево зон ответственности', 'Папка'),
    ('Zone_', 'Зоны ответственности', 'Зона ответственности'),
    ('ZoneObject', 'Объекты зон ответственности', 'Объект зоны'),
    ('OrgTypes', 'Типы организаций', 'Тип организации'),
    ('Organizations', 'Организации', 'Организация'),
    ('Departments', 'Подразделения', 'Подразделение'),
    ('MenuFolder', 'Меню', 'Меню'),
    ('Roles', 'Роли', 'Роль'),
    ('Shifts', 'Смены', 'Смена'),
    ('ShiftRoles', 'Роли смен', 'Роль смены'),
    ('Workers', 'Сотрудники', 'Сотрудник'),
    ('WorkerRoles', 'Роли сотрудников', 'Роль сотрудника'),
    ('Phones', 'Телефоны', 'Телефон'),
    ('Emails', 'Адреса электронной почты', 'Адрес электронной почты'));

-- table, field, caption, type, hint, parameters
INSERT INTO Fields
SELECT '$Fld_' || column1 || '_' || column2, '$Tbl_' || column1, column2, column3, column5, '$FieldsType' || column4,
    column6 FROM (VALUES
    ('Archives', 'KeyLink', 'Идентификатор', 'GUID', NULL, NULL),
    ('Archives', 'nameLoc', 'Наименование', 'CHAR', NULL, NULL),
    ('Archives', 'filePath', 'Путь к файлам', 'CHAR', 'Папка с файлами архива', NULL),
    ('Archives', 'archiveName', 'Имя файла архива', 'CHAR', NULL, NULL),
    ('Archives', 'type_', 'Тип архива', 'INTEGER', NULL, 'ENUM=1=По изменению,2=Периодический,3=Событийный'),
    ('Archives', 'work_', 'Использование', 'BOOLEAN', NULL, NULL),
    ('Archives', 'replic', 'Репликация', 'BOOLEAN', 'Копировать архив на резервный сервер', NULL),
    ('Archives', 'synSign', 'Синхронизация', 'BOOLEAN', NULL, NULL),
    ('Archives', 'synRecForward', 'Синхр.: записей вперед', 'INTEGER', NULL, NULL),
    ('Archives', 'synRecBack', 'Синхр.: записей назад', 'INTEGER', NULL, NULL),
    ('Archives', 'changeSign', 'Ручное изменение данных', 'BOOLEAN', NULL, NULL),
    ('Archives', 'conSql', 'Хранение в базе SQL', 'BOOLEAN', NULL, NULL),
    ('Archives', 'sqlSource', 'Источник данных SQL', 'CHAR', NULL, NULL),
    ('Archives', 'cycleYearSign', 'Годовой', 'BOOLEAN', NULL, NULL),
    ('Archives', 'cycleQuarterSign', 'Квартальный', 'BOOLEAN', NULL, NULL),
    ('Archives', 'cycleMonSign', 'Месячный', 'BOOLEAN', NULL, NULL),
    ('Archives', 'cycleWeekSign', 'Недельный', 'BOOLEAN', NULL, NULL),
    ('Archives', 'cycleDaySign', 'Суточный', 'BOOLEAN', NULL, NULL),
    ('Archives', 'cycleMin', 'Период, минуты', 'INTEGER', NULL, NULL),
    ('Archives', 'depthDay', 'Без прореживания, дни', 'INTEGER', NULL, NULL),
    ('Archives', 'depthMin', 'Без прореживания, минуты', 'INTEGER', NULL, NULL),
    ('Archives', 'depthDay1', 'С прореживанием 1, дни', 'INTEGER', NULL, NULL),
    ('Archives', 'depthMin1', 'С прореживанием 1, минуты', 'INTEGER', NULL, NULL),
    ('Archives', 'depthDay2', 'С прореживанием 2, дни', 'INTEGER', NULL, NULL),
    ('Archives', 'depthMin2', 'С прореживанием 2, минуты', 'INTEGER', NULL, NULL),
    ('MeasurementArchGroup', 'KeyLink', 'Идентификатор', 'GUID', NULL, NULL),
    ('MeasurementArchGroup', 'name_', 'Наименование', 'CHAR', NULL, NULL),
    ('MeasurementArchGroup', 'comment', 'Комментарий', 'MEMO', NULL, NULL),
    ('MeasurementArchGroup', 'ArchivesKey', 'Архив', 'GUID_REF', NULL, NULL),
    ('MeasurementArchGroup', 'CalcBefore', 'Расчет перед записью', 'CHAR', NULL, NULL),
    ('MeasurementArchGroup', 'CalcAfter', 'Расчет после записи', 'CHAR', NULL, NULL),
    ('MeasurementArchGroup', 'CalcRead', 'Расчет при чтении', 'CHAR', NULL, NULL),
    ('MeasurementArchGroup', 'RemoteUnitKey', 'Устройство телемеханики', 'CHAR', NULL, NULL),
    ('MeasurementArchGroup', 'aggregatedData', 'Агрегированные данные', 'BOOLEAN', NULL, NULL),
    ('MeasurementArchGroup', 'aggregateFunction', 'Функция агрегирования', 'INTEGER', NULL, 'ENUM=0=Среднее,1=Минимум,2=Максимум,3=Сумма'),
    ('MeasurementArchGroup', 'aggregateMinutes', 'Интервал, минуты', 'INTEGER', NULL, NULL),
    ('MeasurementArchGroup', 'aggregateValidOnly', 'Только достоверные', 'BOOLEAN', NULL, NULL),
    ('CalcGroup', 'KeyLink', 'Идентификатор', 'GUID', NULL, NULL),
    ('CalcGroup', 'nameLoc', 'Наименование', 'CHAR', NULL, NULL),
    ('CalcGroup', 'work_', 'Использование', 'BOOLEAN', NULL, NULL),
    ('CalcGroup', 'cycleSec', 'Цикл, секунды', 'INTEGER', NULL, NULL),
    ('CalcGroup', 'srvGroup', 'Группа серверов', 'INTEGER', NULL, NULL),
    ('CalcGroup', 'delay', 'Задержка, секунды', 'INTEGER', NULL, NULL),
    ('PermissionGroups', 'KeyLink', 'Идентификатор', 'GUID', NULL, NULL),
    ('PermissionGroups', 'nameLoc', 'Наименование', 'CHAR', NULL, NULL),
    ('PermissionGroups', 'number_', 'Номер группы', 'INTEGER', NULL, NULL),
    ('PermissionGroups', 'comment', 'Примечание', 'CHAR', NULL, NULL),
    ('PermissionGroups', 'category', 'Категория группы', 'INTEGER', NULL, 'ENUM=1=Пользователь АРМ,2=Программа'),
    ('PermissionGroups', 'program', 'Группа программ', 'BOOLEAN', NULL, NULL),
    ('Users', 'KeyLink', 'Идентификатор', 'GUID', NULL, NULL),
    ('Users', 'login_', 'Учетная запись', 'CHAR', NULL, NULL),
    ('Users', 'lastName', 'Фамилия', 'CHAR', NULL, NULL),
    ('Users', 'firstName', 'Имя', 'CHAR', NULL, NULL),
    ('Users', 'midlName', 'Отчество', 'CHAR', NULL, NULL),
    ('Users', 'department', 'Подразделение', 'CHAR', NULL, NULL),
    ('Users', 'phone', 'Телефон', 'CHAR', NULL, NULL),
    ('Users', 'post', 'Должность', 'CHAR', NULL, NULL),
    ('Users', 'MenuFolderKey', 'Меню', 'GUID_REF', NULL, NULL),
    ('Users', 'program', 'Программа', 'BOOLEAN', NULL, NULL),
    ('Users', 'psw_log', 'Пароль', 'CHAR', NULL, NULL),
    ('Users', 'psw_cmd', 'PIN-код', 'CHAR', NULL, NULL),
    ('Users', 'psw_ChgTime', 'Время смены пароля', 'DATETIME', NULL, NULL),
    ('Users', 'psw_CntFails', 'Неверных паролей', 'INTEGER', NULL, NULL),
    ('Users', 'userAddr', 'Адреса для входа', 'CHAR', NULL, NULL),
    ('Users', 'userTUAddr', 'Адреса для ТУ', 'CHAR', NULL, NULL),
    ('OrgTypes', 'KeyLink', 'Идентификатор', 'GUID', NULL, NULL),
    ('OrgTypes', 'name_', 'Тип организации', 'CHAR', NULL, NULL));
