#pragma once

#include "platform/ui/control.h"

#include <QDate>

namespace ui {

// A date field with a drop-down calendar. Change fires when Value changes, by the operator or by
// code. Format uses Qt's date format letters ("dd/MM/yyyy" by default). The kit reads no clock:
// Value is null until the window sets it (the terminal's clock lives elsewhere).
class DatePicker : public Control {
public:
    DatePicker(Container* parent, const QString& name);

    QDate Value() const { return value_; }
    void setValue(const QDate& date);
    const QString& Format() const { return format_; }
    void setFormat(const QString& format);
    // The date as shown.
    QString Text() const { return value_.toString(format_); }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void syncWidget() override;
    bool canFocus() const override { return true; }
    QColor defaultBackColor() const override;

private:
    QDate value_;
    QString format_ = QStringLiteral("dd/MM/yyyy");
    bool syncing_ = false;
};

} // namespace ui
