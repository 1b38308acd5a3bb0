// Loaded price lists kept as files in the user's data folder, beside the order history: a folder
// per list, named by the list, holding the file under the name it was loaded from. Owner-only.
#pragma once

#include "price_lists/price_list_keeper.h"

namespace price_lists {

// QStandardPaths::AppDataLocation + "/cenniki".
QString keptPriceListsFolder();

class LocalPriceListKeeper : public PriceListKeeper {
public:
    explicit LocalPriceListKeeper(QString folder);

    void keptFiles(std::function<void(std::vector<KeptFile>)> answer) override;
    void keep(const QString& listName, const QString& fileName, const QByteArray& bytes, Answer answer) override;
    void drop(const QString& listName, Answer answer) override;
    void setAside(const QString& place, std::function<void(const QString& whereItLies)> answer) override;

private:
    QString folderOf(const QString& listName) const;

    QString m_folder;
};

} // namespace price_lists
