#pragma once

#include <QByteArray>
#include <QString>

// The recording date and time in the packs of a DV frame. A camcorder writes them into every
// DIF sequence: in the video auxiliary blocks (VAUX), the audio auxiliary data (AAUX) and
// the subcode, beside the binary group (user bits, which camcorders can set to the date).
// A copy gets each such pack as "no information" (all ones); the pictures, the sound, the
// time code and every other pack stay byte for byte. Pure functions; any thread.
namespace DvFramePacks {

// The frame without those packs; `frame` itself when it holds none or is not made of DIF
// blocks.
QByteArray withoutDates(const QByteArray& frame);

// The recording date and time of a frame ("2010-02-16T21:36:28", or the date alone) from
// its first date and time packs; empty when it has none.
QString recordingDate(const QByteArray& frame);

} // namespace DvFramePacks
