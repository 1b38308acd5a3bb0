// Driving the order wizard as a user does, beside a window that stands for the configuration
// window whose order button shows it; the working folder `temp` is made fresh for each test.
#pragma once

#include "order/zamow_form.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <memory>

class WizardDriver {
public:
    // Call from initTestCase: the program's other window, active.
    bool start()
    {
        m_configurationWindow.setWindowTitle(QStringLiteral("Skarvel "));
        m_configurationWindow.resize(397, 524);
        m_configurationWindow.show();
        return QTest::qWaitForWindowActive(&m_configurationWindow);
    }

    // Call from init: a new wizard and an empty working folder.
    bool reset()
    {
        m_wizard.reset();
        QDir(QStringLiteral("temp")).removeRecursively();
        m_wizard = std::make_unique<order::Tzamow_form>();
        return QDir().mkdir(QStringLiteral("temp"));
    }

    // Call from cleanup.
    bool finish()
    {
        m_wizard.reset();
        return turnToOtherWindow();
    }

    // The user turns to the configuration window, which hides the wizard.
    bool turnToOtherWindow()
    {
        m_configurationWindow.activateWindow();
        return QTest::qWaitForWindowActive(&m_configurationWindow);
    }

    order::Tzamow_form* wizard() const { return m_wizard.get(); }

    bool order(const QStringList& summary)
    {
        m_wizard->showOrderSummary(summary);
        return QTest::qWaitForWindowActive(m_wizard.get());
    }

    void click(const char* button) { QTest::mouseClick(field<QPushButton>(button), Qt::LeftButton); }

    // From the summary through the customer panel and the customer data to the fax.
    bool orderToFax(const QStringList& summary)
    {
        if (!order(summary))
            return false;
        for (int page = 1; page <= 3; ++page)
            click("dalej_bt");
        return m_wizard->wizardStep() == 3;
    }

    template <typename Field>
    Field* field(const char* name) const
    {
        return m_wizard->findChild<Field*>(QString::fromLatin1(name));
    }

private:
    QWidget m_configurationWindow;
    std::unique_ptr<order::Tzamow_form> m_wizard;
};
