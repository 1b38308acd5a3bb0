// The about box: its pictures and frame, where each click leads, and its lifecycle behind the
// program-wide reference (created hidden at start, destroyed on closing, created again).
#include "app/about_box.h"
#include "app/about_box_holder.h"
#include "platform/picture.h"
#include "settings/contact_settings.h"
#include "support/link_catcher.h"
#include "user_actions.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QUrl>

using namespace app;

namespace {

platform::Picture* picture(QWidget* box, const QString& name)
{
    return box->findChild<platform::Picture*>(name);
}

void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int existingAboutBoxes()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<TAboutBox*>(widget) != nullptr;
    return count;
}

const QStringList allPictures = {"Image17", "Image16", "Image14", "Image15", "Image13", "Image12", "Image10", "Image11",
                                 "Image9",  "Image7",  "Image8",  "Image6",  "Image5",  "Image4",  "Image3",  "Image2"};

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (aboutBox())
            aboutBox()->close();
        processDeferredDeletes();
        QCOMPARE(existingAboutBoxes(), 0);
    }

    void frameAndPictures()
    {
        TAboutBox box;
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(box.size(), QSize(420, 303));
        QCOMPARE(box.palette().color(QPalette::Window), QColor(0, 0, 128));

        for (const QString& name : allPictures) {
            platform::Picture* image = picture(&box, name);
            QVERIFY2(image, qPrintable(name));
            QVERIFY2(!image->size().isEmpty(), qPrintable(name));
            QVERIFY2(QRect(QPoint(), TAboutBox::clientSize).contains(image->geometry()), qPrintable(name));
        }
    }

    void placesFromTheLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("logo and title") << "Image17" << QRect(0, 0, 385, 198);
        QTest::newRow("close box") << "Image16" << QRect(384, 0, 34, 33);
        QTest::newRow("right edge") << "Image14" << QRect(385, 29, 33, 271);
        QTest::newRow("right edge strip") << "Image15" << QRect(384, 32, 1, 234);
        QTest::newRow("contact block 1") << "Image13" << QRect(0, 196, 385, 13);
        QTest::newRow("contact block 2") << "Image12" << QRect(0, 209, 385, 13);
        QTest::newRow("contact block 3") << "Image10" << QRect(0, 222, 385, 13);
        QTest::newRow("contact block left") << "Image11" << QRect(0, 235, 24, 29);
        QTest::newRow("contact block right") << "Image9" << QRect(167, 235, 218, 29);
        QTest::newRow("contact block under address") << "Image7" << QRect(24, 252, 143, 12);
        QTest::newRow("order address") << "Image8" << QRect(24, 235, 143, 17);
        QTest::newRow("author's notice") << "Image6" << QRect(25, 250, 143, 50);
        QTest::newRow("program:") << "Image5" << QRect(168, 264, 111, 17);
        QTest::newRow("author address") << "Image4" << QRect(278, 264, 107, 16);
        QTest::newRow("pytania:") << "Image3" << QRect(168, 280, 105, 20);
        QTest::newRow("questions address") << "Image2" << QRect(273, 280, 113, 20);
    }

    void placesFromTheLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        TAboutBox box;
        QCOMPARE(picture(&box, name)->geometry(), geometry);
    }

    void clicks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedUrl");
        QTest::addColumn<bool>("closes");

        const QString order = QString::fromUtf8(settings::order_contact_address);
        const QString author = QString::fromUtf8(settings::author_contact_address);
        // clang-format off
        QTest::newRow("Image8") << "Image8" << "mailto:" + order + "?subject=Skarvel&body=" << false;
        QTest::newRow("Image4") << "Image4" << "mailto:" + author + "?subject=Skarvel&body=" << false;
        QTest::newRow("Image2") << "Image2" << "mailto:" + order + "?subject=Skarvel&body=" << false;
        QTest::newRow("Image16 closes") << "Image16" << QString() << true;
        for (const char* inert : {"Image17", "Image14", "Image15", "Image13", "Image9", "Image6", "Image5", "Image3"})
            QTest::newRow(inert) << inert << QString() << false;
        // clang-format on
    }

    void clicks()
    {
        QFETCH(QString, name);
        QFETCH(QString, expectedUrl);
        QFETCH(bool, closes);

        showAboutBox();
        QPointer<TAboutBox> box = aboutBox();
        platform::Picture* image = picture(box, name);
        QCOMPARE(image->cursor().shape(), closes || !expectedUrl.isEmpty() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The click lands on the picture the user sees at that spot, not on one hidden beneath.
        const QWidget* client = image->parentWidget();
        QCOMPARE(client->childAt(image->geometry().center()), image);

        support::LinkCatcher desktop;
        QTest::mouseClick(image, Qt::LeftButton);

        QCOMPARE(desktop.opened.size(), expectedUrl.isEmpty() ? 0 : 1);
        if (!expectedUrl.isEmpty())
            QCOMPARE(desktop.opened.first().toString(QUrl::FullyEncoded), expectedUrl);
        QCOMPARE(aboutBox() == nullptr, closes);
        processDeferredDeletes();
        QCOMPARE(box.isNull(), closes);
    }

    void firstShowingUsesTheBoxCreatedAtStart()
    {
        createAboutBox();
        QPointer<TAboutBox> created = aboutBox();
        QVERIFY(created);
        QVERIFY(!created->isVisible());

        showAboutBox();
        QCOMPARE(aboutBox(), created.data());
        QVERIFY(created->isVisible());
        QVERIFY(!created->isModal());
        QCOMPARE(existingAboutBoxes(), 1);
    }

    void secondChoiceShowsTheSameBox()
    {
        showAboutBox();
        QPointer<TAboutBox> shown = aboutBox();
        showAboutBox();
        QCOMPARE(aboutBox(), shown.data());
        QVERIFY(shown->isVisible());
        QCOMPARE(existingAboutBoxes(), 1);
    }

    void closingDestroysAndNextChoiceCreatesAnew()
    {
        createAboutBox();
        showAboutBox();
        QPointer<TAboutBox> first = aboutBox();

        first->close();
        QVERIFY(!aboutBox());
        // A choice before the old box is gone must not pick it up.
        showAboutBox();
        QPointer<TAboutBox> second = aboutBox();
        QVERIFY(second && second != first);
        processDeferredDeletes();
        QVERIFY(first.isNull());
        QVERIFY(second && second->isVisible());
        QCOMPARE(aboutBox(), second.data());
        QCOMPARE(existingAboutBoxes(), 1);
    }

    // The close box that has the focus when the box opens shows no focus frame; the keyboard's does.
    void focusShownOnlyFromTheKeyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on opening") << QList<int>() << "Image16" << false;
        QTest::newRow("Tab") << QList<int>{Qt::Key_Tab} << "Image8" << true;
        QTest::newRow("Tab and back") << QList<int>{Qt::Key_Tab, Qt::Key_Backtab} << "Image16" << true;
    }

    void focusShownOnlyFromTheKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focused);
        QFETCH(bool, shown);
        showAboutBox();
        QVERIFY(QTest::qWaitForWindowActive(aboutBox()));
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QWidget* control = QApplication::focusWidget();
        QVERIFY(control);
        QCOMPARE(control->objectName(), focused);
        QCOMPARE(user::showsFocus(control), shown);
    }

    void navyFrameAroundThePictures()
    {
        TAboutBox box;
        const QImage shot = box.grab().toImage();
        const QColor navy(0, 0, 128);
        const QPoint frame[] = {{0, 0}, {419, 0}, {0, 302}, {419, 302}, {210, 0}, {210, 302}, {0, 150}, {419, 150}};
        for (const QPoint& point : frame)
            QCOMPARE(shot.pixelColor(point), navy);
        // Inside the frame the pictures cover the client area: the title area is light.
        QVERIFY(shot.pixelColor(1 + 200, 1 + 100).lightness() > 200);
        shot.save(QDir::current().absoluteFilePath("about_box.png"));
    }
};

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
