// The order window: a four-page wizard from the order summary through the customer data to
// the order fax, handing each page on through the working files.
#pragma once

#include "order/current_working_files.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>

class QPushButton;

namespace platform {
class RichEdit;
} // namespace platform

namespace order {

class Tdane;

class Tzamow_form : public QWidget {
    Q_OBJECT
public:
    explicit Tzamow_form(QWidget* parent = nullptr);

    // The order button of a configuration window: replaces the text by the summary lines in
    // plain 8-point text indented 25 points, and shows the window, which activates it.
    void showOrderSummary(const QStringList& lines);

    // The page shown, 0 to 3.
    std::uint8_t wizardStep() const;

private:
    void FormActivate();
    void FormDeactivate();
    void dalej_btClick();
    void wstecz_btClick();
    void zamknij_btClick();
    void drukuj_btClick();
    void wyslij_btClick();
    void buildFax();
    void showFaxActions(bool shown);

    QStringList customerDataEntries() const;
    bool customerDataCanGo();
    void plainTextPage(int indentPoints);
    void runGuarded(void (Tzamow_form::*handler)());
    void turnPage(void (Tzamow_form::*handler)());
    void focusNextStep();

    platform::RichEdit* const m_zamowienie;
    Tdane* const m_dane1;
    QPushButton* const m_dalej_bt;
    QPushButton* const m_zamknij_bt;
    QPushButton* const m_wstecz_bt;
    platform::RichEdit* const m_temp;
    QPushButton* const m_drukuj_bt;
    QPushButton* const m_wyslij_bt;

    std::uint8_t m_wizard_step = 0;
    // The order button has put a new summary in; the activation that follows starts on it.
    bool m_freshSummaryShown = false;
    CurrentWorkingFiles m_workingFiles;
};

} // namespace order
