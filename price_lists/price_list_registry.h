// The price lists this computer knows: the built-in list and those loaded from the maker's files,
// kept by a PriceListKeeper between runs; which of them is in force on a day. GUI thread.
#pragma once

#include "price_lists/price_list_keeper.h"
#include "pricing/price_list.h"
#include "pricing/price_list_in_force.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace price_lists {

struct KnownPriceList {
    std::shared_ptr<const pricing::PriceList> list;
    QString fileName; // the file it was loaded from; empty for the built-in list
    bool isBuiltIn() const { return fileName.isEmpty(); }
};

class PriceListRegistry : public QObject {
    Q_OBJECT
public:
    explicit PriceListRegistry(std::unique_ptr<PriceListKeeper> keeper, QObject* parent = nullptr);
    ~PriceListRegistry() override;

    // Takes the kept lists in place of those known; a kept file that no longer reads is set
    // aside, and problem() tells of it.
    void readKept();

    // The built-in list first, then the loaded ones in the order they became known.
    const std::vector<KnownPriceList>& lists() const { return m_lists; }
    std::shared_ptr<const pricing::PriceList> inForce(QDate today) const;
    bool isInForce(const pricing::PriceList& list, QDate today) const;
    // Of the list at that position of lists().
    pricing::Standing standing(std::size_t position, QDate today) const;

    // Reads the file and keeps its list. A file that is no price list, or whose list has the name
    // of one known, changes nothing: the answer is why, in Polish. Empty: handed to the keeper.
    QString load(const QString& path);
    bool mayRemove(const QString& name, QDate today) const;
    // A loaded list that is not in force; the built-in list stays.
    void remove(const QString& name, QDate today);

signals:
    void changed();
    // Something the user must be told: a kept list set aside, a list that could not be kept or
    // dropped.
    void problem(const QString& message);

private:
    void takeKept(std::vector<KeptFile> files);
    KnownPriceList sameOrNew(pricing::PriceList list, const QString& fileName) const;
    void setAside(const KeptFile& file, const QString& refusal);
    const KnownPriceList* known(const QString& name) const;
    std::vector<pricing::Validity> validities() const;

    std::unique_ptr<PriceListKeeper> m_keeper;
    std::vector<KnownPriceList> m_lists;
};

} // namespace price_lists
