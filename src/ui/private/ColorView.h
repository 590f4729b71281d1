#pragma once

#include <QColor>
#include <QWidget>

// A plain view filled with one colour, translucent colours blending over what lies below.
class ColorView : public QWidget {
    Q_OBJECT
public:
    explicit ColorView(const QColor& color = Qt::transparent, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
