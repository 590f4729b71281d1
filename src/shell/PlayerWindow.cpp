/*
 * Shows a dialog that plays one media URL with a play button, a position slider and a time label.
 * The constructor builds the widgets, connects them to the player and sets the source; playback
 * starts with the first show event. The controls then follow the player's signals, so the button
 * and slider also reflect changes that did not come from them.
 */
#include "PlayerWindow.h"

#include "Localizer.h"
#include "Video.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoWidget>

PlayerWindow::PlayerWindow(const QUrl& url, QWidget* parent) : QDialog(parent) {
    setWindowTitle(url.fileName());
    setModal(true);
    // The dialog deletes itself on closing, so it must be created with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_player = new QMediaPlayer(this);
    // Without an audio device the sound is left out rather than given a sink that has
    // nowhere to write.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        // m_audio stays null when there is no output device.
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
    }
    m_video = new QVideoWidget(this);
    m_video->setStyleSheet(QStringLiteral("background: black;"));
    m_player->setVideoOutput(m_video);

    m_playButton = new QToolButton(this);
    m_playButton->setAutoRaise(true);
    // Starts with the pause icon because playback begins as soon as the window is shown.
    m_playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    m_playButton->setToolTip(Localizer::text(QStringLiteral("Play")));
    connect(m_playButton, &QToolButton::clicked, this, &PlayerWindow::togglePlay);

    m_slider = new QSlider(Qt::Horizontal, this);
    // The slider cannot move until the duration is known.
    m_slider->setRange(0, 0);
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        m_slider->setRange(0, static_cast<int>(ms));
        updateTime();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // While the user drags the handle, playback must not pull it back.
        if (!m_slider->isSliderDown())
            m_slider->setValue(static_cast<int>(ms));
        updateTime();
    });
    // sliderMoved comes only from dragging and not from setValue(), so the position updates above
    // do not trigger seeks.
    connect(m_slider, &QSlider::sliderMoved, m_player, &QMediaPlayer::setPosition);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                m_playButton->setIcon(style()->standardIcon(state == QMediaPlayer::PlayingState
                                                                ? QStyle::SP_MediaPause
                                                                : QStyle::SP_MediaPlay));
            });

    m_time = new QLabel(this);
    auto* close = new QToolButton(this);
    close->setText(Localizer::text(QStringLiteral("Close")));
    close->setAutoRaise(true);
    // Accepting closes the dialog and, through WA_DeleteOnClose, deletes it with its player.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(10, 6, 10, 8);
    controls->addWidget(m_playButton);
    controls->addWidget(m_slider, 1);
    controls->addWidget(m_time);
    controls->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_video, 1);
    layout->addLayout(controls);

    // Last: the player reports the duration while the source is set, to every view above.
    m_player->setSource(url);

    if (parent)
        resize(parent->window()->size() * 0.9);
    else
        resize(800, 520);
}

void PlayerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events can come again, for instance after hiding; the flag keeps a paused movie from
    // restarting then.
    if (!m_started) {
        m_started = true;
        m_player->play();
    }
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        togglePlay();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PlayerWindow::togglePlay() {
    // Both the paused and the stopped state lead to play(), so the button also works after the
    // end.
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
    else
        m_player->play();
}

// The player counts in milliseconds and the division drops the rest: 65,900 ms counts as 65
// seconds.
void PlayerWindow::updateTime() {
    m_time->setText(
        QStringLiteral("%1 / %2").arg(Video::getMMSSFromSS(m_player->position() / 1000),
                                      Video::getMMSSFromSS(m_player->duration() / 1000)));
}
