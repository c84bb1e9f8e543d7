/*
 * Keeps the date in value_ and mirrors it into a QDateEdit once one exists; edits from code and
 * operator both end in fireChange(), and syncing_ stops the mirroring from echoing back as an
 * edit.
 */
#include "platform/ui/datepicker.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QDateEdit>

namespace ui {

DatePicker::DatePicker(Container* parent, const QString& name) : Control(parent, name) {}

QColor DatePicker::defaultBackColor() const {
    return look::boxBack();
}

void DatePicker::setValue(const QDate& date) {
    // An invalid date is ignored, so a set value never returns to null.
    if (!date.isValid() || date == value_) return;
    value_ = date;
    if (w_) {
        syncing_ = true;
        static_cast<QDateEdit*>(w_)->setDate(date);
        syncing_ = false;
    }
    fireChange();
}

void DatePicker::setFormat(const QString& format) {
    format_ = format;
    if (w_) static_cast<QDateEdit*>(w_)->setDisplayFormat(format);
}

QWidget* DatePicker::createWidget(QWidget* parent) {
    auto* w = new QDateEdit(parent);
    w->setCalendarPopup(true);
    QObject::connect(w, &QDateEdit::dateChanged, [this](const QDate& d) {
        if (syncing_ || !form().isLoaded() || d == value_) return;
        detail::Dispatch dispatch(&form());
        // Stored before the event, so a Change handler reads the new date.
        value_ = d;
        fireChange();
    });
    return w;
}

void DatePicker::syncWidget() {
    applyPalette();
    auto* w = static_cast<QDateEdit*>(w_);
    syncing_ = true;
    w->setDisplayFormat(format_);
    // While value_ is null the widget keeps its own starting date.
    if (value_.isValid()) w->setDate(value_);
    syncing_ = false;
}

} // namespace ui
