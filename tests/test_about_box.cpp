// The about box: its pictures and frame, where each click leads, and its lifecycle behind its
// holder (created hidden at start, destroyed on closing, created again).
#include "app/about_box.h"
#include "app/about_box_holder.h"
#include "platform/controls/picture.h"
#include "settings/contact_settings.h"
#include "support/link_catcher.h"
#include "tools/render_pictures/about_box.h"
#include "user_actions.h"

#include <QApplication>
#include <QPointer>
#include <QRegion>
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
        count += qobject_cast<AboutBox*>(widget) != nullptr;
    return count;
}

const QColor navy(0, 0, 128);

bool closeTo(const QColor& a, const QColor& b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Not buried under the pictures laid over it.
bool showsPartOfItself(const platform::Picture* image)
{
    const QRect place = image->geometry();
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (image->parentWidget()->childAt(x, y) == image)
                return true;
        }
    }
    return false;
}

// The 8 x 8 block in which the two images differ most on average, where that is more than the
// JPEG pictures may; an empty rectangle where they match.
QRect mostDifferentBlock(const QImage& shown, const QImage& drawn)
{
    constexpr int block = 8;
    // Mean difference per colour channel: JPEG blurs sharp text by up to about 12, a picture
    // one pixel out of place differs by over 30.
    constexpr int jpegTolerance = 20;
    QRect worst;
    int worstDifference = jpegTolerance;
    for (int top = 0; top < drawn.height(); top += block) {
        for (int left = 0; left < drawn.width(); left += block) {
            const QRect area = QRect(left, top, block, block) & drawn.rect();
            int sum = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor a = shown.pixelColor(x, y);
                    const QColor b = drawn.pixelColor(x, y);
                    sum += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
                }
            }
            const int difference = sum / (3 * area.width() * area.height());
            if (difference > worstDifference) {
                worstDifference = difference;
                worst = area;
            }
        }
    }
    return worst;
}

const QStringList allPictures = {"Image17", "Image16", "Image14", "Image15", "Image13", "Image12", "Image10", "Image11",
                                 "Image9",  "Image7",  "Image8",  "Image6",  "Image5",  "Image4",  "Image3",  "Image2"};

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

    AboutBoxHolder m_aboutBox;

private slots:
    void cleanup()
    {
        if (m_aboutBox.box())
            m_aboutBox.box()->close();
        processDeferredDeletes();
        QCOMPARE(existingAboutBoxes(), 0);
    }

    void frameAndPictures()
    {
        AboutBox box;
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(box.size(), QSize(420, 303));
        QCOMPARE(box.palette().color(QPalette::Window), QColor(0, 0, 128));

        for (const QString& name : allPictures) {
            platform::Picture* image = picture(&box, name);
            QVERIFY2(image, qPrintable(name));
            QVERIFY2(!image->size().isEmpty(), qPrintable(name));
            QVERIFY2(QRect(QPoint(), AboutBox::clientSize).contains(image->geometry()), qPrintable(name));
        }
    }

    // The pictures are pieces of one drawing (tools/render_pictures): each lies inside the client
    // area and shows at least part of itself, and where none lies the box's navy shows, as in
    // the drawing.
    void picturesCoverTheBox()
    {
        AboutBox box;
        const QList<platform::Picture*> pictures = box.findChildren<platform::Picture*>();
        QVERIFY(!pictures.isEmpty());
        const QWidget* client = pictures.first()->parentWidget();
        const QImage design = aboutBoxDesign();
        QCOMPARE(client->size(), design.size());

        QRegion covered;
        for (const platform::Picture* image : pictures) {
            const QRect place = image->geometry();
            QVERIFY2(client->rect().contains(place), qPrintable(image->objectName()));
            QVERIFY2(showsPartOfItself(image), qPrintable(image->objectName()));
            covered += place;
        }
        for (const QRect& gap : QRegion(client->rect()) - covered) {
            for (int y = gap.top(); y <= gap.bottom(); ++y) {
                for (int x = gap.left(); x <= gap.right(); ++x)
                    QVERIFY2(closeTo(design.pixelColor(x, y), navy), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    // Seen as a whole, the box is the drawing: every picture shows its own piece in its place.
    void looksAsDrawn()
    {
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QWidget* client = box.findChild<platform::Picture*>()->parentWidget();
        const QImage shot = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage design = aboutBoxDesign();
        const QRect worst = mostDifferentBlock(shot, design);
        if (!worst.isEmpty()) {
            shot.save(QStringLiteral("about_box_shown.png"));
            design.save(QStringLiteral("about_box_drawn.png"));
        }
        QVERIFY2(worst.isEmpty(), qPrintable(QStringLiteral("differs from the drawing at %1,%2 (see about_box_*.png)")
                                                 .arg(worst.x())
                                                 .arg(worst.y())));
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

        m_aboutBox.show();
        QPointer<AboutBox> box = m_aboutBox.box();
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
        QCOMPARE(m_aboutBox.box() == nullptr, closes);
        processDeferredDeletes();
        QCOMPARE(box.isNull(), closes);
    }

    void firstShowingUsesTheBoxCreatedAtStart()
    {
        m_aboutBox.create();
        QPointer<AboutBox> created = m_aboutBox.box();
        QVERIFY(created);
        QVERIFY(!created->isVisible());

        m_aboutBox.show();
        QCOMPARE(m_aboutBox.box(), created.data());
        QVERIFY(created->isVisible());
        QVERIFY(!created->isModal());
        QCOMPARE(existingAboutBoxes(), 1);
    }

    void secondChoiceShowsTheSameBox()
    {
        m_aboutBox.show();
        QPointer<AboutBox> shown = m_aboutBox.box();
        m_aboutBox.show();
        QCOMPARE(m_aboutBox.box(), shown.data());
        QVERIFY(shown->isVisible());
        QCOMPARE(existingAboutBoxes(), 1);
    }

    void closingDestroysAndNextChoiceCreatesAnew()
    {
        m_aboutBox.create();
        m_aboutBox.show();
        QPointer<AboutBox> first = m_aboutBox.box();

        first->close();
        QVERIFY(!m_aboutBox.box());
        // A choice before the old box is gone must not pick it up.
        m_aboutBox.show();
        QPointer<AboutBox> second = m_aboutBox.box();
        QVERIFY(second && second != first);
        processDeferredDeletes();
        QVERIFY(first.isNull());
        QVERIFY(second && second->isVisible());
        QCOMPARE(m_aboutBox.box(), second.data());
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
        m_aboutBox.show();
        QVERIFY(QTest::qWaitForWindowActive(m_aboutBox.box()));
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QWidget* control = QApplication::focusWidget();
        QVERIFY(control);
        QCOMPARE(control->objectName(), focused);
        QCOMPARE(user::showsFocus(control), shown);
    }

    void navyFrameAroundThePictures()
    {
        AboutBox box;
        const QImage shot = box.grab().toImage();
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
