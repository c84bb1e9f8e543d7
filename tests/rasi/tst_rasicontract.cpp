// The flows the RASI screen shares with the TC screen (DrawScreenContract), run on the RASI screen.
#include "rasi/rasiscreen.h"
#include "rasifixture.h"
#include "support/betlists.h"
#include "support/drawscreencontract.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QtTest>

namespace {

testsupport::ScreenFacts rasiFacts() {
    testsupport::ScreenFacts s;
    s.game = games::GameId::RASI;
    s.winCode = "L42"; // one on triple L42 wins 1100
    s.win = 1100;
    s.winShown = "Win:1100";
    s.loseCode = "A00";
    s.otherCode = "B12";
    s.singleCode = "B05"; // 2 on single B win 22
    s.singleWin = 22;
    s.probeRead = 1500; // the probe's triple, 1500 items of 1
    s.paidText = "Claimed Amount Rs. \r\nTotal=Rs.";
    s.longBarcodeText = "A barcode has at most 20 characters.";
    s.lostClaimReconnects = true;
    s.recordsTypedClaim = false;
    s.nothingSoldHere = "Last Transaction Not Found,Goto Status!!!";
    s.cancelledCaption = "Vexomar";
    s.cancelRefusedCaption = "Vexomar";
    s.cancelTakesStatus = false;
    return s;
}

} // namespace

class TestRasiContract : public testsupport::DrawScreenContract {
    Q_OBJECT

public:
    TestRasiContract() : DrawScreenContract(rasiFacts()) { bind(fixture); }

protected:
    bool open(const QTime& time, int autobuy, int mouse, const QDate& day) override {
        app::session().mouseplay = mouse;
        m = fixture.openGroup<rasi::RasiScreen>("rasi", time, autobuy, day);
        return m;
    }
    bool loaded() const override { return ui::forms().loaded<rasi::RasiScreen>(); }
    void unload() override { ui::forms().unload<rasi::RasiScreen>(); }
    app::DrawScreen& screen() override { return *m; }
    ui::Form& form() override { return *m; }
    void setResult(int draw, const QString& code) override { fixture.setResult(draw, code); }
    void stakeToWin() override { m->teqty[1142].setText("1"); }
    // 2 on single B, typed as the operator types it.
    ui::TextBox& stakeSingle() override {
        testsupport::type(m->seqty[1], "2");
        return m->seqty[1];
    }
    ui::SkinButton& buy() override { return m->buy; }
    ui::SkinButton& cancel() override { return m->btncancel; }
    ui::SkinButton& report() override { return m->btnreport; }
    ui::SkinButton& repeat() override { return m->timerx; }
    void addKeptTextRows() override {
        using testsupport::betListOfLength;
        const QString longest = "SCR:" + betListOfLength("B", 8000) +
                                " | DCR:" + betListOfLength("B0", 8000) +
                                " | TCR:" + betListOfLength("A05", 12000);
        QTest::newRow("the longest a ticket keeps") << longest << 0;
        QTest::newRow("one more") << longest + "0" << 28018;
        QTest::newRow("three megabytes, no tags") << betListOfLength("A05", 3'000'000) + ";" << 28018;
    }
    ui::TextBox& repeatProbe() override { return m->teqty[5]; }
    ui::Control& exit() override { return m->exit1; }
    ui::CheckBox& print() override { return m->tp; }
    ui::TextBox& claimBox() override { return m->barcode; }
    ui::MoviePlayer& wheels() override { return m->c1; }
    ui::MoviePlayer& marker() override { return m->smoke3; }
    ui::MoviePlayer& coin() override { return m->coin; }
    ui::Label& newestResult() override { return m->t[1]; }
    ui::Frame& restartNotice() override { return m->frmsrv; }
    ui::Label& winLabel() override { return m->tw; }
    ui::Label& drawNumber() override { return m->cdrawno; }
    ui::Label& seconds() override { return m->digits; }
    ui::Label& link() override { return m->onoff; }
    ui::Label& info() override { return m->info; }
    QString lastBarcode() const override { return m->lastbarcode; }
    qint64 quantity() const override { return m->quantity(); }
    QList<ui::Control*> selling() override { return {&m->buy, &m->btnsin[0], &m->btntpl[1199], &m->lpdbl}; }

private:
    testsupport::RasiFixture fixture;
    rasi::RasiScreen* m = nullptr;
};

VX_TEST_MAIN(TestRasiContract)
#include "tst_rasicontract.moc"
