/*
 * Builds the row of status labels on a form and hands their positions, captions and colours to the
 * shared screen layout. The constructor ties each label to a control name, and lay() then turns
 * the caller's Places into one list of spots for ScreenLayout::layTexts. Nothing here updates the
 * values afterwards.
 */
#include "statusline.h"

#include "app/screenlayout.h"
#include "app/theme.h"

namespace app {

// Names that differ between forms come in through Names; the literal ones, such as "BALANCE" or
// "onoff", are the same for every form.
StatusLine::StatusLine(ui::Container* form, const Names& names)
    : game(form, names.game), drawCaption(form, names.drawCaption), drawNo(form, names.drawNo),
      drawTime(form, names.drawTime), minutes(form, names.minutes), colon(form, "sep"),
      seconds(form, names.seconds), time(form, "SYSTIME"), date(form, "sysdate"),
      idCaption(form, names.idCaption), id(form, "ID"), balanceCaption(form, names.balanceCaption),
      balance(form, "BALANCE"), link(form, "onoff"), lastCaption(form, names.lastCaption),
      lastResult(form, "last_result"), mrpCaption(form, names.mrpCaption), mrp(form, names.mrp),
      info(form, "info") {}

void StatusLine::lay(const Places& at, const QString& gameName, int price, const QString& hint) {
    const double t = at.top, h = at.height, big = at.countdownTop, t2 = at.secondTop, h2 = at.secondHeight;
    auto row = [&](ui::Label& l, const Span& s, const QString& caption, const QColor& fore) {
        return ui::Spot{l, s.left, t, s.width, h, caption, 11, true, fore};
    };
    // Only the top and the horizontal span come from Places: the height stays 30 to go with the
    // 16-point text, whatever at.height says.
    auto big16 = [&](ui::Label& l, const Span& s, const QString& caption, const QColor& fore) {
        return ui::Spot{l, s.left, big, s.width, 30, caption, 16, true, fore};
    };
    auto second = [&](ui::Label& l, const Span& s, const QString& caption, const QColor& fore) {
        return ui::Spot{l, s.left, t2, s.width, h2, caption, 10, true, fore};
    };
    // These are starting texts, not live state: the countdown reads 00:59 and the link "Online"
    // without any check here, so calling lay() again passes them again. A price of 10 gives the
    // MRP text "10".
    ScreenLayout::layTexts(
        {big16(game, at.game, gameName, theme::gold),
         row(drawCaption, at.drawCaption, "Draw:", theme::fieldLabel), row(drawNo, at.drawNo, {}, Qt::white),
         row(drawTime, at.drawTime, {}, Qt::white), big16(minutes, at.minutes, "00", theme::countdownOpen),
         big16(colon, at.colon, ":", theme::countdownOpen),
         big16(seconds, at.seconds, "59", theme::countdownOpen), row(time, at.time, {}, Qt::white),
         row(date, at.date, {}, Qt::white), row(idCaption, at.idCaption, "ID:", theme::fieldLabel),
         row(id, at.id, {}, Qt::white), row(balanceCaption, at.balanceCaption, "Bal:", theme::fieldLabel),
         row(balance, at.balance, {}, Qt::white), row(link, at.link, "Online", theme::online),
         second(lastCaption, at.lastCaption, "Last Result:", theme::fieldLabel),
         second(lastResult, at.lastResult, {}, Qt::white),
         second(mrpCaption, at.mrpCaption, "MRP:", theme::fieldLabel),
         second(mrp, at.mrp, QString::number(price), Qt::white), second(info, at.info, hint, theme::gold)});
}

} // namespace app
