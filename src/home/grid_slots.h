#pragma once
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The slots of one row of a home page grid: `count` rows without data, added and removed only at
// the end, so that the views of the slots that stay are kept while a row's cells change.
class GridSlots : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)

public:
    explicit GridSlots(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    int count() const { return m_count; }
    // Negative counts are taken as 0.
    void setCount(int count);

signals:
    void countChanged();

private:
    int m_count = 0;
};

} // namespace clinova
