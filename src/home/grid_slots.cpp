/*
 * Holds a row count and no data; setCount() announces the rows that come or go at the end.
 */
#include "home/grid_slots.h"

#include <algorithm>

namespace clinova {

GridSlots::GridSlots(QObject *parent) : QAbstractListModel(parent) {}

int GridSlots::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant GridSlots::data(const QModelIndex &, int) const
{
    return {};
}

void GridSlots::setCount(int count)
{
    count = std::max(0, count);
    if (count == m_count)
        return;
    if (count > m_count) {
        // Going from 3 to 5 inserts rows 3 and 4, and going back removes the same two; rows 0 to 2
        // are never touched.
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
    emit countChanged();
}

} // namespace clinova
