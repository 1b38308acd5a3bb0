// Ordering: the order button writing the summary into the order window, and the wizard's
// "Dalej" from the customer data to the fax, which builds the fax and saves it as RTF.
// The working files go to a scratch folder.
#include "platform/controls/rich_edit.h"
#include "tests/support/sample_customer.h"
#include "tests/user_actions.h"
#include "tests/window_fixture.h"
#include "wizard/order_wizard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

constexpr int faxBuilds = 51;
const QString faxFile = QStringLiteral("temp/gotowe_zamowienie.rtf");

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

} // namespace

class OrderBenchmark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void summary();
    void fax();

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
    showActive(&windows.window);
    const auto* text = windows.orderWindow.findChild<platform::RichEdit*>(QStringLiteral("zamowienie"));
    QVERIFY(text);

    click(&windows.window, "zamow_tb");
    QVERIFY(windows.orderWindow.isVisible());
    QVERIFY(text->toPlainText().contains(QStringLiteral("3673,35")));

    QBENCHMARK {
        click(&windows.window, "zamow_tb");
    }
}

// Each build is timed alone: "Wstecz" back to the customer data, and the painting of that
// page, come before it untimed.
void OrderBenchmark::fax()
{
    OrderingWindows windows;
    showActive(&windows.window);
    click(&windows.window, "zamow_tb");
    QVERIFY(QTest::qWaitForWindowActive(&windows.orderWindow));
    click(&windows.orderWindow, "dalej_bt");
    support::fillInSampleCustomer(windows.orderWindow);
    click(&windows.orderWindow, "dalej_bt");
    click(&windows.orderWindow, "dalej_bt");
    QCOMPARE(int(windows.orderWindow.wizardStep()), 3);

    std::vector<qint64> nanoseconds;
    for (int build = 0; build < faxBuilds; ++build) {
        click(&windows.orderWindow, "wstecz_bt");
        QVERIFY(QFile::remove(faxFile));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        click(&windows.orderWindow, "dalej_bt");
        nanoseconds.push_back(timer.nsecsElapsed());
        QFile saved(faxFile);
        QVERIFY2(saved.open(QIODevice::ReadOnly) && saved.read(6) == "{\\rtf1", "no fax saved");
    }
    std::nth_element(nanoseconds.begin(), nanoseconds.begin() + faxBuilds / 2, nanoseconds.end());
    QTest::setBenchmarkResult(nanoseconds[faxBuilds / 2] / 1e6, QTest::WalltimeMilliseconds);
}

QTEST_MAIN(OrderBenchmark)
#include "bench_order.moc"
