// One recorded order as plain data: what was priced, for whom, and the fax that went out.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace history {

enum class Plant { AirHandlingUnit, ColdStore, Chiller };

// The key a plant is stored under; never changes, whatever the captions become.
QString plantKey(Plant plant);
std::optional<Plant> plantFromKey(const QString& key);
// The plant as the user knows it: "Centrala klimatyzacyjna", "Mroźnia lub chłodnia", "Chiller".
QString plantCaption(Plant plant);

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

struct OrderRecord {
    std::int64_t id = 0; // given by the history when the order is recorded
    QDateTime orderedAt;
    Plant plant = Plant::AirHandlingUnit;
    std::vector<Choice> choices; // every selection control, in the window's tab order
    QString totalText;           // the net total as the window showed it, "3673,35 zł"
    std::int64_t totalUnits = 0; // the same as pricing::Money units, for sorting
    QStringList summaryLines;    // the lines of the summary file, as the fax read them
    QStringList customerLines;   // the lines of the customer-data file, as the fax read them
    CustomerDetails customer;
    QByteArray faxRtf;    // the fax file as saved
    QDateTime printedAt;  // last "Drukuj..."; null when never printed
    QDateTime mailedAt;   // last "Wyślij e-mailem..."; null when never sent
    QByteArray mailedPdf; // the PDF attached to that e-mail
};

// A row of the history window's list.
struct OrderListRow {
    std::int64_t id = 0;
    QDateTime orderedAt;
    Plant plant = Plant::AirHandlingUnit;
    QString customerName;
    QString company;
    QString totalText;
};

enum class ListColumn { OrderedAt, Plant, CustomerName, Company, Total };

struct ListQuery {
    QString search; // as typed; empty lists every order
    ListColumn sortColumn = ListColumn::OrderedAt;
    bool descending = true;
};

} // namespace history
