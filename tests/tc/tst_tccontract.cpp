// The flows the TC screen shares with the RASI screen (DrawScreenContract), run on the TC screen.
#include "support/betlists.h"
#include "support/drawscreencontract.h"
#include "support/testmain.h"
#include "support/typing.h"
#include "tc/tcscreen.h"
#include "tcfixture.h"

#include <QtTest>

namespace {

testsupport::ScreenFacts tcFacts() {
    testsupport::ScreenFacts s;
    s.game = games::GameId::TC;
    s.winCode = "507"; // one on triple 507 wins 900
    s.win = 900;
    s.winShown = "Win: 900";
    s.loseCode = "000";
    s.otherCode = "123";
    s.singleCode = "123"; // 2 on single 3 win 18
    s.singleWin = 18;
    s.probeRead = 1000; // the probe's triple, 1000 items of 1
    s.paidText = "Claimed Amount Rs. \nTotal=Rs.";
    s.longBarcodeCaption = "Rolvanta";
    s.lostClaimReconnects = false;
    s.recordsTypedClaim = true;
    s.nothingSoldHere = "There is No any Last Ticket!!!";
    s.nothingSoldHereCaption = "Vavoruv Edirizuzodu";
    s.cancelledCaption = "Tessaly";
    s.cancelRefusedCaption = "Tessaly";
    s.cancelTakesStatus = true;
    return s;
}

} // namespace

class TestTcContract : public testsupport::DrawScreenContract {
    Q_OBJECT

public:
    TestTcContract() : DrawScreenContract(tcFacts()) { bind(fixture); }

protected:
    bool open(const QTime& time, int autobuy, int mouse, const QDate& day) override {
        app::session().mouseplay = mouse;
        m = fixture.openGroup<tc::TcScreen>("tc", time, autobuy, day);
        return m;
    }
    bool loaded() const override { return ui::forms().loaded<tc::TcScreen>(); }
    void unload() override { ui::forms().unload<tc::TcScreen>(); }
    app::DrawScreen& screen() override { return *m; }
    ui::Form& form() override { return *m; }
    void setResult(int draw, const QString& code) override { fixture.setResult(draw, code); }
    void stakeToWin() override { m->teqty[507].setText("1"); }
    // 2 on single 3 as the operator stakes it: its button opens its box.
    ui::TextBox& stakeSingle() override {
        QTest::mouseClick(m->ns[3].widget(), Qt::LeftButton);
        testsupport::type(m->seqty[3], "2");
        return m->seqty[3];
    }
    ui::SkinButton& buy() override { return m->buy; }
    ui::SkinButton& cancel() override { return m->btncancel; }
    ui::SkinButton& report() override { return m->btnreport; }
    ui::SkinButton& repeat() override { return m->timerx; }
    void addKeptTextRows() override {
        using testsupport::betListOfLength;
        const QString longest = "SC:" + betListOfLength("3", 8000) + " | DC:" + betListOfLength("05", 8000) +
                                " | TC:" + betListOfLength("007", 8000);
        QTest::newRow("the longest a ticket keeps") << longest << 0;
        QTest::newRow("one more") << longest + "0" << 24015;
        QTest::newRow("three megabytes") << "TC:" + betListOfLength("007", 3'000'000) << 24015;
    }
    ui::TextBox& repeatProbe() override { return m->teqty[7]; }
    ui::Control& exit() override { return m->exit1; }
    ui::CheckBox& print() override { return m->tp; }
    ui::TextBox& claimBox() override { return m->barcode; }
    ui::MoviePlayer& wheels() override { return m->c1; }
    ui::MoviePlayer& marker() override { return m->smoke; }
    ui::MoviePlayer& coin() override { return m->coin; }
    ui::Label& newestResult() override { return m->t[1]; }
    ui::Frame& restartNotice() override { return m->frmsrv; }
    ui::Label& winLabel() override { return m->tw; }
    ui::Label& drawNumber() override { return m->d_no; }
    ui::Label& seconds() override { return m->Sec; }
    ui::Label& link() override { return m->onoff; }
    ui::Label& info() override { return m->info; }
    QString lastBarcode() const override { return m->lastbarcode; }
    qint64 quantity() const override { return m->quantity(); }
    QList<ui::Control*> selling() override { return {&m->buy, &m->ns[0], &m->n[55], &m->nt[999]}; }

private:
    testsupport::TcFixture fixture;
    tc::TcScreen* m = nullptr;
};

VX_TEST_MAIN(TestTcContract)
#include "tst_tccontract.moc"
