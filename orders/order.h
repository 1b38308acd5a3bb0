// An order as plain data: what a configuration window drafts for the wizard, and what the
// history keeps once the fax is built; with the rules that belong to an order.
#pragma once

#include "orders/plant.h"
#include "pricing/money.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace orders {

// The seven fields of the wizard's customer page, as typed.
struct CustomerDetails {
    QString name, company, taxNumber, address, phone, fax, email;
    bool operator==(const CustomerDetails&) const = default;
};

// One selection control of a configuration window: its object name and what it holds, a
// list's selected item or a spin box's value, as the control shows it.
struct Choice {
    QString control;
    QString value;
    bool operator==(const Choice&) const = default;
};

// The price list that priced an order: its name and the day from which it held. Empty for
// orders recorded before lists were named.
struct PriceListUsed {
    QString name;
    QDate validFrom;
    bool operator==(const PriceListUsed&) const = default;
};

// What a configuration window hands the wizard beside the summary lines, so that the order can
// be recorded and opened again.
struct OrderDraft {
    Plant plant = Plant::AirHandlingUnit;
    std::vector<Choice> choices; // every selection control, in the window's tab order
    pricing::Money total;
    // The customer of the order that the window's configuration was reopened from, if it was.
    std::optional<CustomerDetails> reopenedCustomer;
    PriceListUsed priceList;
};

struct OrderRecord {
    std::int64_t id = 0; // given by the history when the order is recorded
    // Given when the order is drafted into a record and kept wherever the order is copied: the
    // same order recorded again under it takes the place of the one before.
    QString key;
    QDateTime orderedAt;
    Plant plant = Plant::AirHandlingUnit;
    std::vector<Choice> choices;
    QString totalText; // the net total as the window showed it, "3673,35 zł"
    pricing::Money total;
    QStringList summaryLines;  // the lines of the summary file, as the fax read them
    QStringList customerLines; // the lines of the customer-data file, as the fax read them
    CustomerDetails customer;
    QByteArray faxRtf;    // the fax file as saved
    QDateTime printedAt;  // last "Drukuj..."; null when never printed
    QDateTime mailedAt;   // last "Wyślij e-mailem..."; null when never sent
    QByteArray mailedPdf; // the PDF attached to that e-mail
    QString salesperson;  // who placed it, as set in the program; empty for orders from before
    QDateTime removedAt;  // when it was put in the bin; null while it is listed
    QString removedBy;    // who put it there
    PriceListUsed priceList;
};

// The total as every price label shows it, "3673,35 zł".
QString totalText(pricing::Money total);

// A key that no other order has.
QString newOrderKey();

// The order that a fax built by the wizard makes: the draft, its customer and the fax as saved,
// under a new key.
OrderRecord recordOf(const OrderDraft& draft, const CustomerDetails& customer, const QDateTime& faxBuiltAt);

// What a wizard run has recorded of its order: the order as recorded, and whether its fax went
// out (was printed or sent by e-mail).
struct RecordedFax {
    OrderRecord order;
    bool wentOut = false;
};

// What recording a fax that the wizard has just built does. A fax that went out is never
// replaced: it is the proof of what the maker received.
enum class FaxRecording {
    NewOrder,        // the run's first fax, or a correction of one that went out
    ReplaceRecorded, // a correction of a fax that has not gone out
    Nothing,         // the same fax built again (the user went back and on without a change)
};
FaxRecording recordingOf(const std::optional<RecordedFax>& recorded, const QByteArray& builtFax);

} // namespace orders
