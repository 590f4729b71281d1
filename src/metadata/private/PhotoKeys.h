#pragma once

#include <QStringList>

// The property keys each metadata section looks up, as the key texts the image reader uses.
namespace PhotoKeys {

const QStringList& common();        // top level, shown in this order
const QStringList& tiff();          // "{TIFF}"
const QStringList& exif();          // "{Exif}"
const QStringList& exifAux();       // "{ExifAux}", appended to the EXIF section
const QStringList& png();           // "{PNG}"
const QStringList& jfif();          // "{JFIF}"
const QStringList& ciff();          // "{CIFF}"
const QStringList& makerCanon();    // "{MakerCanon}"; "LensModel" is reached twice
const QStringList& makerNikon();    // "{MakerNikon}"
const QStringList& imb();           // "{8BIM}"
const QStringList& iptc();          // "{IPTC}": base keys
const QStringList& iptcExtension(); // "{IPTC}": extension keys
const QStringList& iptcContact();   // inside "{IPTC}" / "CreatorContactInfo"

// Every key above in one list (without repeats), e.g. to check that each has a text.
QStringList all();

} // namespace PhotoKeys
