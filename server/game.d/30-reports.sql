-- Reports: the outlet's sales figures (salerep_idNEW) and its party ledger (party_ledger).
--
-- A ticket is claimed or cancelled once its claimed_at or cancelled_at is set (the claims module,
-- 20-claims.sql); its status text is only what the lists show.

SET ROLE vxowner;

-- A month of an outlet's tickets is summed from the index alone.
CREATE INDEX trans_details_outlet_figures ON trans_details (rid, tdate)
    INCLUDE (tamt, winamt, claimed_at, cancelled_at);

------------------------------------------------------------------------------------------------
-- The party ledger: one entry per movement of an outlet's balance by a ticket (its sale, its
-- claim, its cancel), with the balance before and after it. Entries are written by the ticket
-- table's own triggers, so every way a ticket is sold, claimed or cancelled is recorded.
------------------------------------------------------------------------------------------------
CREATE TABLE party_ledger (
    sl        bigserial PRIMARY KEY,
    rid       varchar(10) COLLATE nocase NOT NULL,
    tdate     date NOT NULL,
    ttime     time NOT NULL,
    tbar      varchar(20) NOT NULL,
    opbal     numeric(14, 2),          -- the balance before the entry
    mrp       numeric(14, 2) NOT NULL DEFAULT 0,
    pur       numeric(14, 2) NOT NULL DEFAULT 0,
    claim     numeric(14, 2) NOT NULL DEFAULT 0,
    cancelmrp numeric(14, 2) NOT NULL DEFAULT 0,
    cancelpur numeric(14, 2) NOT NULL DEFAULT 0,
    "limit"   numeric(14, 2),          -- the outlet's credit limit then; none when NULL
    netbal    numeric(14, 2)           -- the balance after the entry
);
CREATE INDEX party_ledger_outlet_day ON party_ledger (rid, tdate, sl);

-- The balance an entry starts from is the outlet's balance when the ticket row changes: a sale
-- inserts its ticket before it debits the balance (TER_buy), and a claim or a cancel marks the
-- ticket before it credits it.
CREATE FUNCTION ref_ledger_entry(p_rid varchar, p_day date, p_time time, p_bar varchar, p_pur numeric,
                                 p_claim numeric, p_cancel numeric) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    c client_info%ROWTYPE;
BEGIN
    SELECT * INTO c FROM client_info WHERE clientid = p_rid;
    INSERT INTO party_ledger (rid, tdate, ttime, tbar, opbal, mrp, pur, claim, cancelmrp, cancelpur, "limit",
                              netbal)
    VALUES (p_rid, p_day, p_time, p_bar, c.amount, p_pur, p_pur, p_claim, p_cancel, p_cancel, c.climit,
            c.amount - p_pur + p_claim + p_cancel);
END $$;

CREATE FUNCTION ref_ledger_sale() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM ref_ledger_entry(NEW.rid, NEW.tdate, NEW.sold_at::time, NEW.barcode, NEW.tamt, 0, 0);
    RETURN NULL;
END $$;
CREATE TRIGGER trans_details_ledger_sale AFTER INSERT ON trans_details
FOR EACH ROW EXECUTE FUNCTION ref_ledger_sale();

-- A claim or a cancel is dated by the server clock when it was made.
CREATE FUNCTION ref_ledger_status() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NEW.claimed_at IS NOT NULL AND OLD.claimed_at IS NULL THEN
        PERFORM ref_ledger_entry(NEW.rid, NEW.claimed_at::date, NEW.claimed_at::time, NEW.barcode, 0,
                                 coalesce(NEW.winamt, 0), 0);
    ELSIF NEW.cancelled_at IS NOT NULL AND OLD.cancelled_at IS NULL THEN
        PERFORM ref_ledger_entry(NEW.rid, NEW.cancelled_at::date, NEW.cancelled_at::time, NEW.barcode, 0, 0,
                                 NEW.tamt);
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER trans_details_ledger_status AFTER UPDATE OF claimed_at, cancelled_at ON trans_details
FOR EACH ROW EXECUTE FUNCTION ref_ledger_status();

------------------------------------------------------------------------------------------------
-- salerep_idNEW(@fdate, @tdate, @rid, @type): the outlet's figures from day @fdate to day @tdate
-- ("yyyy/mm/dd"). "detail" answers one row per day with tickets, in date order, and a total row
-- (TDATE NULL) last; "summary" answers the total row alone. No tickets in the range: no rows.
--   totalmrp     the price of every ticket sold
--   CANCEL       the price of the tickets cancelled since
--   MRP          totalmrp - CANCEL
--   netpurchase  what the balance paid for them: the network sells at the full price
--   pwt          the wins paid on the tickets claimed
--   opcash       the outlet's balance before its first entry of the day (of the range)
--   profit       MRP - netpurchase: the outlet's commission
--   netpay       MRP - pwt: the cash the counter keeps from the sales less the wins paid
------------------------------------------------------------------------------------------------
CREATE FUNCTION "salerep_idNEW"(p_fdate varchar, p_tdate varchar, p_rid varchar, p_type varchar)
RETURNS TABLE ("TDATE" date, totalmrp numeric, "CANCEL" numeric, "MRP" numeric, netpurchase numeric,
               pwt numeric, opcash numeric, profit numeric, netpay numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    first_day date := to_date(trim(p_fdate), 'YYYY/MM/DD');
    last_day date := to_date(trim(p_tdate), 'YYYY/MM/DD');
    kind text := lower(trim(p_type));
BEGIN
    IF kind IS NULL OR kind NOT IN ('summary', 'detail') THEN
        RAISE EXCEPTION 'Invalid Report Type';
    END IF;
    RETURN QUERY
    WITH days AS (
        SELECT t.tdate AS day, sum(t.tamt) AS sold,
               coalesce(sum(t.tamt) FILTER (WHERE t.cancelled_at IS NOT NULL), 0) AS cancelled,
               coalesce(sum(t.winamt) FILTER (WHERE t.claimed_at IS NOT NULL), 0) AS paid
        FROM trans_details t
        WHERE t.rid = p_rid AND t.tdate BETWEEN first_day AND last_day
        GROUP BY t.tdate
    ), figures AS (
        SELECT d.day, d.sold, d.cancelled, d.sold - d.cancelled AS net, d.paid,
               (SELECT l.opbal FROM party_ledger l WHERE l.rid = p_rid AND l.tdate = d.day
                ORDER BY l.sl LIMIT 1) AS opening
        FROM days d
    ), total AS (
        SELECT NULL::date AS day, sum(f.sold) AS sold, sum(f.cancelled) AS cancelled, sum(f.net) AS net,
               sum(f.paid) AS paid, (SELECT f1.opening FROM figures f1 ORDER BY f1.day LIMIT 1) AS opening
        FROM figures f
        HAVING count(*) > 0
    )
    SELECT r.day, r.sold, r.cancelled, r.net, r.net, r.paid, r.opening, r.net - r.net, r.net - r.paid
    FROM (SELECT f.day, f.sold, f.cancelled, f.net, f.paid, f.opening, 0 AS part FROM figures f
          WHERE kind = 'detail'
          UNION ALL
          SELECT t.day, t.sold, t.cancelled, t.net, t.paid, t.opening, 1 FROM total t) r
    ORDER BY r.part, r.day;
END $$;

RESET ROLE;

GRANT EXECUTE ON FUNCTION "salerep_idNEW"(varchar, varchar, varchar, varchar) TO vxgame;
-- select * from party_ledger where rid = ? and tdate between ? and ? order by sl desc
GRANT SELECT ON party_ledger TO vxgame;
