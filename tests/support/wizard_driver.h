// Driving the order wizard as a user does, beside a window that stands for the configuration
// window whose order button shows it; the working folder `temp` is made fresh for each test.
// Every step reports whether it got where it should, for the test to check with QVERIFY.
#pragma once

#include "wizard/order_wizard.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace support {

class WizardDriver {
public:
    // From initTestCase: the program's other window, active.
    [[nodiscard]] bool start();
    // From init: a new wizard, recording its orders in the history where one is given, and an
    // empty working folder.
    [[nodiscard]] bool reset(history::HistoryThread* history = nullptr);
    // From cleanup: the wizard gone, the other window active.
    [[nodiscard]] bool finish();

    // The user turns to the configuration window, which hides the wizard.
    [[nodiscard]] bool turnToOtherWindow();
    // The configuration window's order button: the wizard shows the summary and is active.
    [[nodiscard]] bool order(const QStringList& summary);
    // From the summary through the customer panel, filled in, and the customer data to the fax.
    [[nodiscard]] bool orderToFax(const QStringList& summary);
    // On the customer panel: every field filled in, with the texts that the fields show as
    // samples while empty.
    void fillInCustomer();
    void click(const char* button);
    // Checks that the wizard is shown on its fax page, with the fax and its two actions; run it
    // with CHECKED.
    void verifyStillOnTheFax() const;

    QWidget* configurationWindow() { return &m_configurationWindow; }
    wizard::OrderWizard* wizard() const { return m_wizard.get(); }
    template <typename Field>
    Field* field(const char* name) const
    {
        return m_wizard->findChild<Field*>(QString::fromLatin1(name));
    }

private:
    QWidget m_configurationWindow;
    std::unique_ptr<wizard::OrderWizard> m_wizard;
};

// Removes the working folder `temp` with everything in it.
void removeWorkingFolder();

} // namespace support
