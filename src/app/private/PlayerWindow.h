#pragma once

#include "page/PageModel.h"

#include <QDialog>
#include <QImage>
#include <QUrl>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoFrame;
class QVideoSink;

// The modal player: plays a movie or audio file from the moment it opens, with play/pause,
// a position slider and the time. A movie shows upright in a window of its displayed aspect
// ratio; an audio file gets a compact player with its cover picture. Space plays and
// pauses, Left and Right seek by 5 s, Escape closes it. GUI thread only.
class PlayerWindow : public QDialog {
    Q_OBJECT
public:
    // What the player needs to know of the file before it plays: its page read it.
    using Media = PlayerMedia;

    static constexpr qint64 kSeekStepMs = 5000;

    PlayerWindow(const QUrl& url, const Media& media, QWidget* parent = nullptr);

    QMediaPlayer* player() const { return m_player; }
    const Media& media() const { return m_media; }
    // The last frame shown, upright; null before the first one (and for audio).
    QImage currentFrame() const { return m_frame; }
    void togglePlay();
    // Moves the position by `ms` (negative: back), within the media.
    void seekBy(qint64 ms);

signals:
    // A video frame was shown (the first one included).
    void frameShown();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showFrame(const QVideoFrame& frame);
    void updateTime();
    void updatePlayButton();
    QRect videoRect() const;
    // The window size that shows the media whole within the screen's available area.
    QSize fittingSize() const;

    Media m_media;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    QWidget* m_controls = nullptr;
    QToolButton* m_playButton = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_time = nullptr;
    QImage m_frame;
    bool m_started = false;
};
