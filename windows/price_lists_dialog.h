// "Plik" → "Cenniki...": the price lists this computer knows, which is in force, loading the
// maker's file and removing a loaded list that is not in force.
#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

class QPushButton;
class QTableWidget;

namespace price_lists {
class PriceListRegistry;
} // namespace price_lists

namespace windows {

class PriceListsDialog : public QDialog {
    Q_OBJECT
public:
    PriceListsDialog(price_lists::PriceListRegistry& registry, std::function<QDate()> today, QWidget* parent);

    // Opens window-modal with the lists as they stand today.
    void showLists();

private:
    void fillList();
    QString selectedName() const;
    void onSelectionChanged();
    void onLoadClicked();
    void onRemoveClicked();

    price_lists::PriceListRegistry& m_registry;
    std::function<QDate()> m_today;
    QTableWidget* m_list;
    QPushButton* m_removeButton;
    QString m_lastFolder;
};

} // namespace windows
