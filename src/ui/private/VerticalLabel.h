#pragma once

#include <QLabel>

// A label whose text block sits at the top, in the middle (the default) or at the bottom of
// its bounds.
class VerticalLabel : public QLabel {
    Q_OBJECT
public:
    enum VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

    explicit VerticalLabel(QWidget* parent = nullptr);

    VerticalAlignment verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(VerticalAlignment alignment);

private:
    VerticalAlignment m_verticalAlignment = Middle;
};
