#pragma once

#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;

// A short success message over a window: a check mark and a text on a dark rounded panel.
// It fades in, stays 1.2 seconds, fades out and deletes itself.
class HUD : public QWidget {
    Q_OBJECT
public:
    static HUD* showSuccess(QWidget* over, const QString& text);

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HUD(QWidget* parent, const QString& text);
    void fade(qreal from, qreal to, int ms, bool deleteAfter);

    QString m_text;
    QGraphicsOpacityEffect* m_opacity = nullptr;
};
