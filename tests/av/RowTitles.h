#pragma once

#include "metadata/SectionValue.h"

#include <QStringList>

// The titles of rows, in order.
inline QStringList rowTitles(const QList<SectionValue>& rows) {
    QStringList result;
    for (const SectionValue& row : rows)
        result.append(row.title());
    return result;
}
