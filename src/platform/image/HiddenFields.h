#pragma once

#include "format/ByteReader.h"

#include <QList>
#include <QString>

#include <utility>

// Identifying texts that files carry where Exiv2 reads nothing: serial numbers in the maker
// notes it cannot take apart (Olympus equipment records, Pentax, Ricoh, Motorola, Nintendo,
// Nikon, trail cameras, thermal cameras), the copyright of an APP12 "Ducky" segment, the camera
// info of an APP12 picture-info text, the owner name of a CIFF heap in APP0, and IPTC held in a
// JPEG's AFCP trailer. Each field is keyed by where it comes from and what it names
// ("MakerNote.Olympus.LensSerialNumber", "Ducky.Copyright", "AFCP.Iptc.Application2.Byline").
//
// Bounded reads of the bytes given; damaged structures give what they held before the damage.
namespace HiddenFields {

using Fields = QList<std::pair<QString, QString>>;

// The fields of an Exif block (a TIFF structure, from its byte-order mark): its maker note;
// `make`, when given, gets the maker's name from it.
Fields fromExif(const ByteReader& tiff, QString* make = nullptr);

// The fields of a Pentax maker note kept on its own ("PENTAX " and its directory, offsets
// counted from its start), as Pentax movies carry it: serial numbers, artist and copyright.
Fields fromPentaxNote(const ByteReader& note);

// The fields of a JPEG's marker segments before its scan: Exif maker notes, APP12, CIFF.
Fields fromJpeg(const ByteReader& head);

// A JPEG's extended XMP: the packet that writers split over further APP1 segments when it
// does not fit the first, joined in order of its offsets; empty when there is none.
QByteArray extendedXmp(const ByteReader& head);

// Where a JPEG's AFCP trailer sits, from the file's last 12 bytes: its offset, or -1.
qint64 afcpStart(const ByteReader& last12, qint64 fileSize);
// The fields of an AFCP trailer (the bytes from its start to the file's end).
Fields fromAfcp(const ByteReader& trailer);

} // namespace HiddenFields
