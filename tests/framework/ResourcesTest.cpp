/*
 * Checks the compiled resource bundles through Qt's ":/" paths: the number of files in each
 * folder, the sizes of chosen pictures, visible content in the pictures, and the style sheet with
 * the pictures it refers to. The file counts are exact, so adding or removing a resource means
 * changing the numbers here.
 */
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QTest>

namespace {

QFileInfoList filesIn(const QString& folder)
{
    // QDir::Files leaves out subfolders, so the count for ":/" does not include the files of
    // ":/res".
    return QDir(folder).entryInfoList(QDir::Files);
}

bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                return false;
        }
    }
    // An image that failed to load has no rows, skips the loops and also counts as blank.
    // noPictureIsBlank thus catches unreadable pictures too.
    return true;
}

} // namespace

// The plug-in's and the host's resource bundles, as the build renders them.
class ResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void bundlesAreComplete();
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void noPictureIsBlank();
    void styleSheetIsReadableAndFindsItsPictures();
};

void ResourcesTest::bundlesAreComplete()
{
    QCOMPARE(filesIn(":/").size(), 27);
    QCOMPARE(filesIn(":/res").size(), 49);
    QCOMPARE(filesIn(":/host/icons").size(), 18);
}

void ResourcesTest::picturesHaveTheirSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    // Without an extension, the image format has to be recognised from the file's content.
    QTest::newRow("no extension") << ":/Post" << QSize(16, 16);
    QTest::newRow("not square") << ":/vline" << QSize(81, 58);
    QTest::newRow("blank in the name") << ":/res/005 post.png" << QSize(16, 16);
    QTest::newRow("same drawing, other size") << ":/res/005 post-24.png" << QSize(24, 24);
    QTest::newRow("parentheses") << ":/res/icons8-subtract-48(24).png" << QSize(24, 24);
    QTest::newRow("no slash after the colon") << ":res/icons8-sort-right-24up.png" << QSize(24, 24);
    QTest::newRow("host") << ":/host/icons/folder_open.png" << QSize(48, 48);
}

void ResourcesTest::picturesHaveTheirSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // A path that cannot be loaded gives a null image of size 0 by 0, which fails here as well.
    QCOMPARE(QImage(path).size(), size);
}

void ResourcesTest::noPictureIsBlank()
{
    for (const QFileInfo& file : filesIn(":/") + filesIn(":/res") + filesIn(":/host/icons")) {
        if (file.suffix() != "css")
            QVERIFY2(!isBlank(QImage(file.filePath())), qPrintable(file.filePath()));
    }
}

void ResourcesTest::styleSheetIsReadableAndFindsItsPictures()
{
    QFile file(":/res/TreeViewPassport.css");
    QCOMPARE(QResource(file.fileName()).compressionAlgorithm(), QResource::ZlibCompression);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith("/*"));
    // Equal counts mean that each line feed follows a carriage return.
    QCOMPARE(text.count("\r\n"), text.count('\n'));

    auto urls = QRegularExpression(R"(url\((.+?)\))").globalMatch(text);
    // Without this check, a style sheet with no matching url() would pass, because the loop below
    // would never run.
    QVERIFY(urls.hasNext());
    while (urls.hasNext()) {
        // The first group holds the path without "url(" and the closing parenthesis.
        const QString path = urls.next().captured(1);
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
}

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
