#pragma once

#include <QString>
#include <QStringList>

// One thing a file tells about where it was made, with what and by whom: its category, what
// it is (a stable name such as "cameraSerialNumber"), a short text in the user's language
// ("camera serial number", "place (Paris, France)") and the metadata keys it comes from.
// A plain value, safe to copy between threads.
struct PrivacyFinding {
    enum class Category { Place, Device, Person, Time, Software, HiddenPicture, Other };

    Category category = Category::Other;
    QString id;
    QString text;
    QStringList keys;

    // What a script gating uploads keys on: a place, a serial number or a person.
    bool identifies() const {
        return category == Category::Place || category == Category::Person ||
               id.endsWith(QLatin1String("SerialNumber"));
    }

    friend bool operator==(const PrivacyFinding&, const PrivacyFinding&) = default;
};
