#pragma once

#include "page/PageModel.h"

#include <QDialog>
#include <QImage>
#include <QUrl>

#include <QMediaPlayer>

class PlayerEngine;
class QLabel;
class QSlider;
class QThread;
class QToolButton;
class QVideoFrame;

// The modal player: plays a movie or audio file from the moment it opens, with play/pause,
// a position slider and the time. A movie shows upright in a window of its displayed aspect
// ratio; an audio file gets a compact player with its cover picture. Space plays and
// pauses, Left and Right seek by 5 s, Escape closes it.
//
// Threads: GUI thread only. The media player itself runs on a thread of its own
// (PlayerEngine), which opens the file: the window sends it commands and keeps the state it
// reports. Closing the window ends the player there, without waiting for it; the program
// waits for such players before it ends (waitForPlayers()).
class PlayerWindow : public QDialog {
    Q_OBJECT
public:
    // What the player needs to know of the file before it plays: its page read it.
    using Media = PlayerMedia;

    static constexpr qint64 kSeekStepMs = 5000;

    PlayerWindow(const QUrl& url, const Media& media, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    // Waits for the players of closed windows to end; the application object does so as it
    // is destroyed.
    static void waitForPlayers();

    const Media& media() const { return m_media; }
    // As last asked for or reported by the player.
    QMediaPlayer::PlaybackState playbackState() const { return m_state; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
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
    void seekTo(qint64 ms);
    void showPosition(qint64 ms);
    void updateTime();
    void updatePlayButton();
    QRect videoRect() const;
    // The window size that shows the media whole within the screen's available area.
    QSize fittingSize() const;

    Media m_media;
    QThread* m_thread = nullptr;
    PlayerEngine* m_engine = nullptr;
    QMediaPlayer::PlaybackState m_state = QMediaPlayer::StoppedState;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    // Seeks sent and not yet taken: positions reported meanwhile are from before them.
    int m_pendingSeeks = 0;
    QWidget* m_controls = nullptr;
    QToolButton* m_playButton = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_time = nullptr;
    QImage m_frame;
    bool m_started = false;
};
