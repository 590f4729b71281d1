#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// The free text of ICC colour profiles. A published profile (sRGB, Display P3, Adobe RGB)
// names its colour space; one made for a single device (a calibrated display) can name the
// person who made it, the display's model and serial number (the `mmod` tag) and more, in
// its description, copyright and device texts. Pure functions; any thread.
namespace ColorProfileText {

// The profile with its colour part kept byte for byte (header, matrix, curves, white point,
// adaptation, rendering tables) and nothing else: the description says only the colour
// space (or keeps a published colour space's name), every other text tag, the device tags
// and the header's device and creator fields are gone, and the profile ID is computed anew.
// Empty for bytes that are no ICC profile.
QByteArray withoutText(const QByteArray& icc);

// The data of a PNG iCCP chunk with its profile as withoutText() leaves it, under a neutral
// name; empty when the chunk holds no profile.
QByteArray pngChunkWithoutText(const QByteArray& chunkData);

// What the profile tells beyond its colour space, under ExifTool's tag names
// ("ICC.ProfileDescription", "ICC.ProfileCopyright", "ICC.DeviceMfgDesc",
// "ICC.DeviceModelDesc", "ICC.MakeAndModel"); nothing for a published profile without
// device tags, nor for one that withoutText() wrote.
QList<std::pair<QString, QString>> fields(const QByteArray& icc);

} // namespace ColorProfileText
