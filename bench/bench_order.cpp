// Ordering: the order button writing the summary into the order window, and the wizard's
// "Dalej" from the customer data to the fax, which builds the fax and saves it as RTF; and
// the floor of each, which the two are checked against. The working files go to a scratch
// folder.
#include "platform/controls/rich_edit.h"
#include "tests/support/sample_customer.h"
#include "tests/user_actions.h"
#include "tests/window_fixture.h"
#include "wizard/order_wizard.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int faxBuilds = 51;
const QString faxFile = QStringLiteral("temp/gotowe_zamowienie.rtf");
// Beside the fax, so that the floor's file goes to the same file system.
const QString faxFloorFile = QStringLiteral("temp/faks_odniesienie.rtf");

windows::WindowHost showingOrdersIn(wizard::OrderWizard* orderWindow)
{
    windows::WindowHost host;
    host.orderWindow = [orderWindow] { return orderWindow; };
    return host;
}

// The air-handling-unit window whose order button shows the order window.
struct OrderingWindows {
    wizard::OrderWizard orderWindow;
    windows::AirHandlingUnitWindow window{showingOrdersIn(&orderWindow)};
};

void click(QWidget* window, const char* button)
{
    QTest::mouseClick(user::find<QAbstractButton>(window, button), Qt::LeftButton);
}

platform::RichEdit* orderText(OrderingWindows& windows)
{
    return user::find<platform::RichEdit>(&windows.orderWindow, "zamowienie");
}

// The air-handling-unit window's summary written into the order window once.
void showSummary(OrderingWindows& windows)
{
    showActive(&windows.window);
    click(&windows.window, "zamow_tb");
    QVERIFY(windows.orderWindow.isVisible());
    QVERIFY(orderText(windows)->toPlainText().contains(QStringLiteral("3673,35")));
}

// From the air-handling-unit window to the fax, built and saved once.
void goToFax(OrderingWindows& windows)
{
    showSummary(windows);
    QVERIFY(QTest::qWaitForWindowActive(&windows.orderWindow));
    click(&windows.orderWindow, "dalej_bt");
    support::fillInSampleCustomer(windows.orderWindow);
    click(&windows.orderWindow, "dalej_bt");
    click(&windows.orderWindow, "dalej_bt");
    QCOMPARE(int(windows.orderWindow.wizardStep()), 3);
}

// Times each of faxBuilds steps alone, after its untimed preparation, checks each after its
// timing, and reports the median; a failed check ends the runs.
void reportMedianStep(const std::function<void()>& prepare, const std::function<void()>& step,
                      const std::function<void()>& check)
{
    std::vector<qint64> nanoseconds;
    for (int run = 0; run < faxBuilds && !QTest::currentTestFailed(); ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        nanoseconds.push_back(timer.nsecsElapsed());
        check();
    }
    if (QTest::currentTestFailed())
        return;
    std::nth_element(nanoseconds.begin(), nanoseconds.begin() + faxBuilds / 2, nanoseconds.end());
    QTest::setBenchmarkResult(nanoseconds[faxBuilds / 2] / 1e6, QTest::WalltimeMilliseconds);
}

bool startsWith(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(bytes.size()) == bytes;
}

// What the order window's text area shows: its text, in the area's default font and width.
struct ShownText {
    QString text;
    QFont font;
    qreal width = 0;
};

ShownText shownText(OrderingWindows& windows)
{
    const platform::RichEdit* area = orderText(windows);
    return {area->toPlainText(), area->document()->defaultFont(), area->document()->textWidth()};
}

// The shown text laid out afresh in a plain document: the same glyphs and lines, none of the
// area's formats and editing.
class PlainLayout {
public:
    explicit PlainLayout(ShownText shown)
        : m_text(std::move(shown.text))
    {
        m_document.setDefaultFont(shown.font);
        m_document.setTextWidth(shown.width);
    }

    void layOut()
    {
        m_document.setPlainText(m_text);
        m_document.documentLayout()->documentSize();
    }

    bool holdsText() const { return !m_text.isEmpty() && m_document.toPlainText() == m_text; }

private:
    QString m_text;
    QTextDocument m_document;
};

// A plain button in a window of its own that runs the action when clicked: the floors' order
// button and "Dalej". The same mouse events repaint the pressed button at once, which on X
// waits for the server, as for the program's buttons.
class FloorButton {
public:
    FloorButton(QAbstractButton* button, const QString& caption, const std::function<void()>& action)
        : m_button(button)
    {
        m_button->setParent(&m_window);
        m_button->setText(caption);
        QObject::connect(m_button, &QAbstractButton::clicked, &m_window, action);
        showActive(&m_window);
    }

    void click() { QTest::mouseClick(m_button, Qt::LeftButton); }

private:
    QWidget m_window;
    QAbstractButton* m_button;
};

} // namespace

class OrderBenchmark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void summary();
    void summaryFloor();
    void fax();
    void faxFloor();

private:
    QTemporaryDir m_workFolder;
};

void OrderBenchmark::initTestCase()
{
    QVERIFY(m_workFolder.isValid());
    QVERIFY(QDir(m_workFolder.path()).mkdir(QStringLiteral("temp")));
    QVERIFY(QDir::setCurrent(m_workFolder.path()));
}

void OrderBenchmark::summary()
{
    OrderingWindows windows;
    showSummary(windows);
    if (QTest::currentTestFailed())
        return;

    QBENCHMARK {
        click(&windows.window, "zamow_tb");
    }
}

// The floor of writing the summary: a click on a plain tool button that lays out the
// summary's text in a plain document, the least that shows that text at a click.
void OrderBenchmark::summaryFloor()
{
    ShownText summary;
    {
        OrderingWindows windows;
        showSummary(windows);
        if (QTest::currentTestFailed())
            return;
        summary = shownText(windows);
    }
    PlainLayout layout(summary);
    FloorButton order(new QToolButton, QStringLiteral("Zamów"), [&] { layout.layOut(); });
    order.click();
    QVERIFY2(layout.holdsText(), "the click did not lay out the summary");

    QBENCHMARK {
        order.click();
    }
}

// Each build is timed alone: "Wstecz" back to the customer data, and the painting of that
// page, come before it untimed.
void OrderBenchmark::fax()
{
    OrderingWindows windows;
    goToFax(windows);
    if (QTest::currentTestFailed())
        return;

    reportMedianStep(
        [&] {
            click(&windows.orderWindow, "wstecz_bt");
            QVERIFY(QFile::remove(faxFile));
            QCoreApplication::processEvents();
        },
        [&] { click(&windows.orderWindow, "dalej_bt"); },
        [&] { QVERIFY2(startsWith(faxFile, "{\\rtf1"), "no fax saved"); });
}

// The floor of the fax: a click on a plain push button that lays out the fax's text in a plain
// document and saves the fax's bytes with QSaveFile to a new file in the same folder, as the fax
// is saved. The save waits for the disk, from a tenth of a millisecond to several, so the floor
// must hold it as the fax does. Timed as the fax builds are.
void OrderBenchmark::faxFloor()
{
    ShownText fax;
    QByteArray faxBytes;
    {
        OrderingWindows windows;
        goToFax(windows);
        if (QTest::currentTestFailed())
            return;
        fax = shownText(windows);
        QFile saved(faxFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        faxBytes = saved.readAll();
    }
    PlainLayout layout(fax);
    FloorButton next(new QPushButton, QStringLiteral("Dalej"), [&] {
        layout.layOut();
        QSaveFile file(faxFloorFile);
        if (file.open(QIODevice::WriteOnly) && file.write(faxBytes) == faxBytes.size())
            file.commit();
    });

    reportMedianStep(
        [] {
            QFile::remove(faxFloorFile);
            QCoreApplication::processEvents();
        },
        [&] { next.click(); },
        [&] {
            QVERIFY2(layout.holdsText(), "the click did not lay out the fax");
            QVERIFY2(startsWith(faxFloorFile, faxBytes), "the floor's file was not saved");
        });
}

QTEST_MAIN(OrderBenchmark)
#include "bench_order.moc"
