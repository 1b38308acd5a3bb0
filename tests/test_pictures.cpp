// The program's pictures: every resource decodes through its image reader at exactly the size
// of the control that shows it, and its @2x variant at double that size; the program's own
// JPEG reading gives the same size and pixels as Qt's reader.
#include "platform/images/jpeg_image.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QSize>
#include <QString>
#include <QtTest>

namespace {

// One picture in its plain size, in pixels. The path has no extension and no "@2x"; variant() adds
// both, so one entry stands for two files.
struct PictureSize {
    const char* path;
    int width;
    int height;
};

// clang-format off
constexpr PictureSize jpegPictures[] = {
    {":/start/Image1", 504, 122},  {":/start/Image2", 30, 23},   {":/start/Image3", 30, 99},
    {":/start/Image4", 377, 54},   {":/start/Image5", 157, 13},  {":/start/Image6", 157, 65},
    {":/start/Image7", 377, 24},   {":/start/Image11", 386, 23}, {":/start/Image10", 377, 22},
    {":/start/Image8", 148, 69},   {":/start/Image9", 9, 46},    {":/start/Image13", 377, 59},
    {":/start/Image14", 157, 17},  {":/start/Image12", 157, 18},

    {":/about/Image17", 385, 198}, {":/about/Image16", 34, 33},  {":/about/Image14", 33, 271},
    {":/about/Image15", 1, 234},   {":/about/Image13", 385, 13}, {":/about/Image12", 385, 13},
    {":/about/Image10", 385, 13},  {":/about/Image11", 24, 29},  {":/about/Image9", 218, 29},
    {":/about/Image7", 143, 12},   {":/about/Image8", 143, 17},  {":/about/Image6", 143, 50},
    {":/about/Image5", 111, 17},   {":/about/Image4", 107, 16},  {":/about/Image3", 105, 20},
    {":/about/Image2", 113, 20},

    {":/toolbar/0", 32, 32},       {":/toolbar/1", 32, 32},      {":/toolbar/2", 32, 32},
    {":/toolbar/3", 32, 32},       {":/toolbar/4", 32, 32},
    {":/menu/order", 16, 16},      {":/menu/help", 16, 16},
};
// clang-format on

constexpr PictureSize pngIcons[] = {
    {":/icons/skarvel", 64, 64},
    {":/icons/zamowienie", 32, 32},
};

constexpr int desktopIconSizes[] = {16, 32, 48, 64, 128, 256};

QString variant(const char* path, int scale, const char* extension)
{
    const QString base = QString::fromLatin1(path);
    return scale == 1 ? QStringLiteral("%1.%2").arg(base, extension)
                      : QStringLiteral("%1@%2x.%3").arg(base).arg(scale).arg(extension);
}

// Reads with the named format's reader only, so a file in another format fails.
QImage readStrictly(const QString& fileName, const char* format, QSize* announced)
{
    QImageReader reader(fileName, format);
    // Detection is on by default and would let the reader choose another format from the file's
    // content. The size is asked for before read(), so it is what the header announces and not
    // what was decoded.
    reader.setAutoDetectImageFormat(false);
    *announced = reader.size();
    return reader.read();
}

// Taking the table by reference lets the compiler deduce its length, so both tables share this
// function. Each entry makes two rows: 504 x 122 is expected as is for the plain file and as 1008
// x 244 for "@2x".
template <std::size_t count>
void addPictureRows(const PictureSize (&table)[count], const char* extension)
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");
    for (const PictureSize& picture : table) {
        const QSize size(picture.width, picture.height);
        for (const int scale : {1, 2}) {
            const QString fileName = variant(picture.path, scale, extension);
            QTest::newRow(qPrintable(fileName)) << fileName << size * scale;
        }
    }
}

} // namespace

// The tables drive the decoding tests, and everyResourcePictureIsChecked() ties the tables to the
// resources, so a picture can't be added without its size being tested.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void jpegDecodesAtControlSize_data();
    void jpegDecodesAtControlSize();
    void damagedJpeg_data();
    void damagedJpeg();
    void iconIsTransparentPngAtItsSize_data();
    void iconIsTransparentPngAtItsSize();
    void everyResourcePictureIsChecked();
    void desktopIconsExistAtTheirSizes();
};

void TestPictures::jpegDecodesAtControlSize_data()
{
    addPictureRows(jpegPictures, "jpg");
}

// Decodes the same file twice, through Qt's reader and through the platform functions, and
// compares size first and pixels last, so a failure tells which stage went wrong.
void TestPictures::jpegDecodesAtControlSize()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    QSize announced;
    const QImage image = readStrictly(fileName, "jpeg", &announced);
    QVERIFY2(!image.isNull(), qPrintable(fileName));
    QCOMPARE(announced, size);
    QCOMPARE(image.size(), size);

    // The platform functions work on bytes in memory and not on a file name, so the resource is
    // read again here.
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(platform::jpegSize(bytes), size);
    const QImage decoded = platform::decodeJpeg(bytes);
    QCOMPARE(decoded.format(), QImage::Format_RGB32);
    // The pixels only: Qt's reader also takes a pixel ratio from the "@2x" in the name.
    QImage expected = image.convertToFormat(QImage::Format_RGB32);
    // Comparing images takes their pixel ratio into account, so without this the "@2x" rows would
    // differ even with equal pixels.
    expected.setDevicePixelRatio(1);
    QCOMPARE(decoded, expected);
}

// Bytes that are no JPEG image give no size and no image; a picture cut short in its data
// still decodes at its size, the missing part filled in.
void TestPictures::damagedJpeg_data()
{
    QFile file(QStringLiteral(":/start/Image1.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    QFile icon(QStringLiteral(":/icons/skarvel.png"));
    QVERIFY(icon.open(QIODevice::ReadOnly));

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    // A default QSize is -1 x -1, not valid, and stands for "no size" in these rows.
    QTest::newRow("nothing") << QByteArray() << QSize();
    QTest::newRow("text") << QByteArray("not a picture") << QSize();
    QTest::newRow("PNG") << icon.readAll() << QSize();
    QTest::newRow("header cut short") << picture.left(40) << QSize();
    // Half of the file still holds the header, so the size is that of the ":/start/Image1" entry.
    QTest::newRow("data cut short") << picture.left(picture.size() / 2) << QSize(504, 122);
}

void TestPictures::damagedJpeg()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QCOMPARE(platform::jpegSize(bytes), size);
    const QImage image = platform::decodeJpeg(bytes);
    // An empty QImage has the size 0 x 0, which is not equal to the default QSize of the rows, so
    // a null image is mapped to QSize() before comparing.
    QCOMPARE(image.isNull() ? QSize() : image.size(), size);
}

void TestPictures::iconIsTransparentPngAtItsSize_data()
{
    addPictureRows(pngIcons, "png");
}

void TestPictures::iconIsTransparentPngAtItsSize()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    QSize announced;
    const QImage image = readStrictly(fileName, "png", &announced);
    QVERIFY2(!image.isNull(), qPrintable(fileName));
    QCOMPARE(announced, size);
    QCOMPARE(image.size(), size);
    // An alpha channel alone proves little, so two pixels are looked at as well: the corner must
    // be fully transparent and the centre must show something.
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QVERIFY(qAlpha(image.pixel(size.width() / 2, size.height() / 2)) > 0);
}

// Compares two sets of file names, so it fails both ways: for a picture in the resources without a
// table entry, and for an entry whose plain or "@2x" file is absent.
void TestPictures::everyResourcePictureIsChecked()
{
    QSet<QString> checked;
    for (const PictureSize& picture : jpegPictures)
        checked << variant(picture.path, 1, "jpg") << variant(picture.path, 2, "jpg");
    for (const PictureSize& picture : pngIcons)
        checked << variant(picture.path, 1, "png") << variant(picture.path, 2, "png");

    QSet<QString> found;
    // These folders are the ones the tables name. A table entry from a new resource folder needs
    // that folder here too, or its files would not be found.
    for (const char* folder : {":/start", ":/about", ":/toolbar", ":/menu", ":/icons"}) {
        QDirIterator pictures(QString::fromLatin1(folder), QDir::Files, QDirIterator::Subdirectories);
        while (pictures.hasNext())
            found << pictures.next();
    }
    QCOMPARE(found, checked);
}

void TestPictures::desktopIconsExistAtTheirSizes()
{
    // These icons are read from the source tree and not from the resources. Without the variable
    // the test fails and is not skipped.
    const QString sourceDir = qEnvironmentVariable("SKARVEL_SOURCE_DIR");
    QVERIFY2(!sourceDir.isEmpty(), "SKARVEL_SOURCE_DIR is not set");
    for (const int size : desktopIconSizes) {
        // The second argument fills both places marked %2, so 48 gives
        // "hicolor/48x48/skarvel.png".
        const QString fileName =
            QStringLiteral("%1/resources/icons/hicolor/%2x%2/skarvel.png").arg(sourceDir).arg(size);
        QSize announced;
        const QImage image = readStrictly(fileName, "png", &announced);
        QVERIFY2(!image.isNull(), qPrintable(fileName));
        QCOMPARE(announced, QSize(size, size));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
    }
}

// QImage and its readers need no window system, so the test runs without one.
QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
