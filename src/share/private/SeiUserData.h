#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// User data in the SEI messages of H.264 and HEVC pictures: what an encoder or a camera
// writes beside the picture (x264's settings, a camcorder's date, make and position, free
// text). Such a message is "user data unregistered" (a UUID and any bytes) or "registered"
// (an ITU-T T.35 payload: captions and maker data); the registered payloads that only tell a
// display how to render the picture (HDR10+ and Dolby Vision metadata) are not user data.
//
// A copy drops the user-data messages and keeps every other SEI message and NAL unit byte for
// byte; an SEI unit left without messages goes, and so does one that cannot be parsed (a
// decoder passes it by too). Samples hold their NAL units with length prefixes (MP4,
// QuickTime, Matroska) or start codes (MPEG-TS), as the track's configuration says.
//
// A value type; its functions are pure and may be called from any thread.
class SeiUserData {
public:
    enum class Codec { H264, Hevc };

    // For the track of `codec` whose decoder configuration (avcC, hvcC or parameter sets with
    // start codes) is `configuration`.
    SeiUserData(Codec codec, const QByteArray& configuration);

    // The codec of FFmpeg's short name ("h264", "hevc"); none for others.
    static std::optional<Codec> codecNamed(const QString& name);

    // The configuration without user data (an hvcC's SEI arrays, SEI units among parameter
    // sets); `configuration` itself when it holds none.
    QByteArray strippedConfiguration(const QByteArray& configuration) const;
    // The sample without user-data messages; `sample` itself when it holds none.
    QByteArray stripped(const QByteArray& sample) const;

    struct Message {
        int payloadType = 0; // 4: registered (T.35), 5: unregistered (UUID first)
        QByteArray payload;
    };
    // The user-data messages of a sample, and of the configuration.
    QList<Message> messages(const QByteArray& sample) const;
    QList<Message> configurationMessages(const QByteArray& configuration) const;

private:
    Codec m_codec;
    int m_lengthSize = 0; // bytes of each NAL unit's length; 0 for start codes
    bool m_hvcc = false;
};
