/*
 * Holds one wizard at a time and moves it by clicking its real buttons, found by object name. A
 * test calls start() once, then reset() before anything that touches the wizard, since there is
 * none until then, and finish() at the end. Steps that change the active window wait for the
 * activation and return whether it came.
 */
#include "support/wizard_driver.h"

#include "settings/salesperson.h"

#include "support/sample_customer.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace support {

bool WizardDriver::start()
{
    m_configurationWindow.setWindowTitle(QStringLiteral("Skarvel "));
    m_configurationWindow.resize(397, 524);
    m_configurationWindow.show();
    return QTest::qWaitForWindowActive(&m_configurationWindow);
}

bool WizardDriver::reset(history::HistoryThread* history)
{
    // The old wizard is destroyed before its folder is removed and the next wizard is made.
    m_wizard.reset();
    removeWorkingFolder();
    // The salesperson's name is asked for at the first order of an account: tests that record
    // orders start past that question; one that asks it clears the note from the settings again.
    settings::noteSalespersonAsked();
    m_wizard = std::make_unique<wizard::OrderWizard>(history);
    // mkdir fails on an existing folder, so a `temp` that could not be removed makes the reset
    // fail.
    return QDir().mkdir(QStringLiteral("temp"));
}

bool WizardDriver::finish()
{
    m_wizard.reset();
    return turnToOtherWindow();
}

bool WizardDriver::turnToOtherWindow()
{
    m_configurationWindow.activateWindow();
    return QTest::qWaitForWindowActive(&m_configurationWindow);
}

bool WizardDriver::order(const QStringList& summary)
{
    m_wizard->showOrderSummary(summary);
    return QTest::qWaitForWindowActive(m_wizard.get());
}

bool WizardDriver::orderToFax(const QStringList& summary)
{
    if (!order(summary))
        return false;
    // The first click leads to the customer panel, which has to be filled in before the second;
    // the third reaches step 3, the fax.
    click("dalej_bt");
    fillInCustomer();
    click("dalej_bt");
    click("dalej_bt");
    return m_wizard->wizardStep() == 3;
}

void WizardDriver::fillInCustomer()
{
    fillInSampleCustomer(*m_wizard);
}

void WizardDriver::click(const char* button)
{
    QTest::mouseClick(field<QPushButton>(button), Qt::LeftButton);
}

// A failing QVERIFY or QCOMPARE returns from this function only, so the caller has to look for the
// failure itself or it runs on.
void WizardDriver::verifyStillOnTheFax() const
{
    QVERIFY(m_wizard->isVisible());
    QCOMPARE(int(m_wizard->wizardStep()), 3);
    QVERIFY(field<QWidget>("zamowienie")->isVisible());
    QVERIFY(field<QWidget>("drukuj_bt")->isVisible());
    QVERIFY(field<QWidget>("wyslij_bt")->isVisible());
}

void removeWorkingFolder()
{
    // The path is relative, so the current folder must still be the one in which reset() made it.
    QDir(QStringLiteral("temp")).removeRecursively();
}

} // namespace support
