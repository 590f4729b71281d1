/*
 * Declares a spinner widget whose timer, once started, steps and repaints it until it is stopped.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// A spinning indicator for work under way; hidden while stopped.
class ActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    explicit ActivityIndicatorView(QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Child of the widget; isAnimating() reads its running state.
    QTimer* m_timer = nullptr;
    // Position in the turn, 0 to 11.
    int m_step = 0;
    QColor m_color;
};
