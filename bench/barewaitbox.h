#pragma once

// The floor of a step that runs under a wait box: a plain frameless window with one label, as a
// plain Qt program makes it, shown in front of the window it waits for (activated, the events
// pumped once so that it paints), and closed when the step is done (hidden, deleted later).
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace bench {

class BareWaitBox {
public:
    // Shows the box over `owner`: 320 x 80 pixels, "Processing Pls Wait..." in bold 14 points.
    explicit BareWaitBox(QWidget& owner) : box_(new QWidget(&owner, Qt::Window | Qt::FramelessWindowHint)) {
        box_->resize(320, 80);
        box_->move(owner.geometry().center() - box_->rect().center());
        box_->setAutoFillBackground(true);
        QPalette p = box_->palette();
        p.setColor(QPalette::Window, QColor(0x20, 0x30, 0x50));
        box_->setPalette(p);
        auto* label = new QLabel(QStringLiteral("Processing Pls Wait..."), box_);
        label->setGeometry(8, 24, 304, 32);
        label->setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
        label->setAlignment(Qt::AlignCenter);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(lp);
        box_->show();
        box_->activateWindow();
        QApplication::processEvents();
    }
    ~BareWaitBox() {
        box_->hide();
        box_->deleteLater();
    }
    BareWaitBox(const BareWaitBox&) = delete;
    BareWaitBox& operator=(const BareWaitBox&) = delete;

private:
    QWidget* box_;
};

} // namespace bench
