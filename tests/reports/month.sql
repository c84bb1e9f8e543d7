-- A month of one outlet's business, November 2026, day i = 1 to 30:
--   1 + i % 3 tickets of CARD12 at 2 (ticket k stakes k, costs 2k), sold from 09:01 on;
--   day i with a ticket 03: it is settled as a win of 40 and not claimed;
--   i even with a ticket 02: it is claimed at 20:00 for 20;
--   i a multiple of 5: ticket 01 is cancelled at 20:00;
--   each ticket of 1001 has a twin of outlet 1002 (price 5), which no report of 1001 may show.
-- The balance of 1001 moves as the procedures move it: debited after each sale is recorded,
-- credited after each claim or cancel is marked.
DO $$
DECLARE
    d date;
    n integer;
    bar text;
BEGIN
    FOR i IN 1 .. 30 LOOP
        d := date '2026-11-01' + (i - 1);
        n := 1 + i % 3;
        FOR k IN 1 .. n LOOP
            bar := to_char(d, 'YYYYMMDD') || lpad(k::text, 2, '0');
            INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played, tplayed,
                                       tq, tamt, sold_at)
            VALUES ('1001', d, bar, 60 + k, '10:00:00', 'CARD12', '2.00', 'KS * ' || k, 'KS * ' || k, k, 2 * k,
                    d + time '09:00' + k * interval '1 minute');
            UPDATE client_info SET amount = amount - 2 * k WHERE clientid = '1001';
            INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played, tplayed,
                                       tq, tamt, sold_at)
            VALUES ('1002', d, 'X' || bar, 60 + k, '10:00:00', 'CARD12', '5.00', 'KS * 1', 'KS * 1', 1, 5,
                    d + time '09:30');
        END LOOP;
        UPDATE trans_details SET status1 = 'WIN', win = 'Y', winamt = 40 WHERE barcode = to_char(d, 'YYYYMMDD') || '03';
        PERFORM ref_set_clock(d + time '20:00');
        IF i % 2 = 0 AND n >= 2 THEN
            UPDATE trans_details SET status1 = 'CLAIMED', claimed_at = d + time '20:00', winamt = 20 WHERE barcode = to_char(d, 'YYYYMMDD') || '02';
            UPDATE client_info SET amount = amount + 20 WHERE clientid = '1001';
        END IF;
        IF i % 5 = 0 THEN
            UPDATE trans_details SET status1 = 'CANCELLED', cancelled_at = d + time '20:00' WHERE barcode = to_char(d, 'YYYYMMDD') || '01';
            UPDATE client_info SET amount = amount + 2 WHERE clientid = '1001';
        END IF;
    END LOOP;
END $$
