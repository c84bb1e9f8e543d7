// The contract's hooks that the TC and RASI screens answer alike, from the controls they both name.
#pragma once

#include "app/session.h"
#include "platform/ui/form.h"
#include "support/drawscreencontract.h"

#include <QDate>
#include <QString>
#include <QTest>
#include <QTime>

namespace testsupport {

// The hooks of the contract (DrawScreenContract) that the two-minute screens answer alike, from the
// controls they name alike; a screen's contract test gives its screen and fixture, its group and
// facts, and answers the rest.
template <class Screen, class Fixture> class DrawScreenSettings : public DrawScreenContract {
public:
    DrawScreenSettings(ScreenFacts facts, QString group)
        : DrawScreenContract(std::move(facts)), group_(group) {
        bind(fixture);
    }

protected:
    bool open(const QTime& time, int autobuy, int mouse, const QDate& day) override {
        app::session().mouseplay = mouse;
        m = fixture.template openGroup<Screen>(group_, time, autobuy, day);
        return m;
    }
    bool loaded() const override { return ui::forms().loaded<Screen>(); }
    void unload() override { ui::forms().unload<Screen>(); }
    tickets::SellingScreen& screen() override { return *m; }
    ui::Form& form() override { return *m; }
    void setResult(int draw, const QString& code) override { fixture.setResult(draw, code); }
    ui::Control& exit() override { return m->exit1; }
    ui::Label& newestResult() override { return m->t[1]; }
    ui::Label& winLabel() override { return m->tw; }
    qint64 quantity() const override { return m->quantity(); }
    // Typed into its box.
    void stakeFirstTriple(bool) override {
        QVERIFY(m->teqty[0].SetFocus());
        QTest::keyClick(m->teqty[0].widget(), Qt::Key_5);
        QCOMPARE(m->teqty[0].Text(), QString("5"));
    }

    Fixture fixture;
    Screen* m = nullptr;

private:
    const QString group_;
};

} // namespace testsupport
