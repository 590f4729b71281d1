#pragma once

#include <QByteArray>
#include <QString>

// The description of an embedded ICC profile ("Display P3", "sRGB IEC61966-2.1", ...).
class IccProfile {
public:
    // Empty for an empty or malformed profile.
    static QString name(const QByteArray& profile);
};
