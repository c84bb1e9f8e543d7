-- Game server of the reference network.
-- Names follow the terminal's protocol; unquoted names are matched without regard to case.
--
-- Every object here belongs to vxowner, a role nobody logs in as. The game login (vxgame), whose
-- password the directory hands to every installation, gets only what the terminal's own statements
-- need (the end of this file). Procedures that write what it may not write run as their owner
-- (SECURITY DEFINER) with a fixed search_path; pg_temp comes last so that a caller's temporary
-- table cannot stand in for one of ours.

-- Random bytes for the barcodes; in a schema of their own so that the game login sees none of it.
CREATE SCHEMA crypto;
CREATE EXTENSION pgcrypto SCHEMA crypto;
GRANT USAGE ON SCHEMA crypto TO vxowner;

-- A function is nobody's to call until it is granted (the grants are at the end).
ALTER DEFAULT PRIVILEGES FOR ROLE vxowner REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
GRANT CREATE ON SCHEMA public TO vxowner; -- for the load only: taken back after the last module
SET ROLE vxowner;

-- Outlet ids compare as the network's main server compares them: without regard to letter case.
CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);

------------------------------------------------------------------------------------------------
-- Server clock. GETDATE() is the server's time of day; a test moves it with ref_set_clock.
------------------------------------------------------------------------------------------------
CREATE TABLE server_clock (
    id     integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
    offset_by interval NOT NULL DEFAULT '0',
    auto_results boolean NOT NULL DEFAULT true -- draw each game's results as their times pass
);
INSERT INTO server_clock DEFAULT VALUES;

-- The game login may read the clock through GETDATE() but not the table behind it.
CREATE FUNCTION getdate() RETURNS timestamp
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT date_trunc('second', clock_timestamp()::timestamp + offset_by) FROM server_clock
$$;

-- Sets the server clock to the given instant; it runs on from there.
CREATE FUNCTION ref_set_clock(p_at timestamp) RETURNS void
LANGUAGE sql AS $$
    UPDATE server_clock SET offset_by = p_at - clock_timestamp()::timestamp
$$;

CREATE FUNCTION ref_reset_clock() RETURNS void
LANGUAGE sql AS $$
    UPDATE server_clock SET offset_by = '0'
$$;

------------------------------------------------------------------------------------------------
-- Outlets
------------------------------------------------------------------------------------------------
CREATE TABLE client_info (
    clientid       varchar(10) COLLATE nocase PRIMARY KEY,
    pass           varchar(20) NOT NULL,
    outlet_name    varchar(50) NOT NULL DEFAULT '',
    amount         numeric(14, 2) NOT NULL DEFAULT 0,   -- the outlet's balance
    climit         numeric(14, 2),                      -- no limit when NULL
    status         varchar(10) NOT NULL DEFAULT 'ACTIVE',
    stockistid     varchar(10) NOT NULL DEFAULT '',
    stockist       varchar(50) NOT NULL DEFAULT '',
    print_tkt_full varchar(10) NOT NULL DEFAULT 'Y',
    last_login     varchar(30),
    last_qtime     varchar(30)                          -- the outlet's latest result query
);

-- The maintenance passwords: epass (exit to the system, clear settings), epass1 (policy editor).
CREATE TABLE epassword (
    epass  varchar(30) NOT NULL,
    epass1 varchar(30) NOT NULL
);

-- The program version the server requires.
CREATE TABLE ver (
    vers varchar(20) NOT NULL
);

-- The news ticker; the terminal shows the first row.
CREATE TABLE newsnotes (
    sl   serial PRIMARY KEY,
    news varchar(500) NOT NULL
);

-- Logins recorded by onoff_TER.
CREATE TABLE login_log (
    sl      serial PRIMARY KEY,
    loginid varchar(20) NOT NULL,
    type    varchar(10) NOT NULL,
    at      timestamp NOT NULL
);

------------------------------------------------------------------------------------------------
-- Results: one row per drawn draw of each game and price.
------------------------------------------------------------------------------------------------
CREATE TABLE result_details (
    rdate     date NOT NULL,
    draw_no   integer NOT NULL,
    draw_time time NOT NULL,
    result    varchar(30) NOT NULL,
    game_type varchar(10) NOT NULL,
    gmae_mrp  varchar(5) NOT NULL,
    jackpot   varchar(5) NOT NULL DEFAULT 'n',
    PRIMARY KEY (rdate, game_type, gmae_mrp, draw_no)
);
CREATE INDEX result_details_day ON result_details (rdate, draw_time);

------------------------------------------------------------------------------------------------
-- Tickets: one row per sold ticket.
------------------------------------------------------------------------------------------------
CREATE TABLE trans_details (
    sl        serial PRIMARY KEY,
    rid       varchar(10) COLLATE nocase NOT NULL,
    sid       varchar(10) NOT NULL DEFAULT '',
    sname     varchar(50) NOT NULL DEFAULT '',
    tdate     date NOT NULL,
    barcode   varchar(20) NOT NULL UNIQUE,
    dr_no     integer NOT NULL,
    dtime     varchar(20) NOT NULL,
    gametype  varchar(20) NOT NULL,
    draw_mrp  varchar(10) NOT NULL,
    played    text,            -- the bet text of a card game or DIGIT
    pur_sin   text,            -- TC and RASI: singles, doubles, triples
    pur_dbl   text,
    pur_tpl   text,
    tplayed   text,            -- the bet text as the ticket lists show it
    tq        integer NOT NULL,
    tamt      numeric(14, 2) NOT NULL,
    winamt    numeric(14, 2),
    result    varchar(30),
    jackpot   varchar(5),
    win       varchar(2),
    status1   varchar(50),
    sold_at   timestamp NOT NULL,
    -- The order of sale. An outlet's sales take turns on its row (TER_buy locks it), so the clock at
    -- each insert orders them even when they come through different connections, whose cached
    -- ticket numbers do not.
    sold_clock timestamptz NOT NULL DEFAULT clock_timestamp()
);
-- An outlet's tickets of a day in the order of sale: the day's copy streams them from the index
-- without sorting the day first.
CREATE INDEX trans_details_outlet_day ON trans_details (rid, tdate, sold_clock, sl);
-- Every sale takes a ticket number: each connection takes a block of them at a time instead of
-- going to the shared sequence for every ticket.
ALTER SEQUENCE trans_details_sl_seq CACHE 100;

------------------------------------------------------------------------------------------------
-- Procedures of the login and the local refreshes
------------------------------------------------------------------------------------------------

-- onoff_TER(@loginid, @type, OUT @spid, OUT @hostid): records a login.
CREATE FUNCTION "onoff_TER"(p_loginid varchar, p_type varchar, OUT spid varchar, OUT hostid varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO login_log (loginid, type, at) VALUES (p_loginid, p_type, getdate());
    spid := pg_backend_pid()::varchar;
    hostid := coalesce(host(inet_client_addr()), 'local');
END $$;

-- The day a @Qdate names: "today" (by the server clock) or "yyyy/mm/dd".
CREATE FUNCTION ref_query_day(p_qdate varchar) RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN lower(trim(p_qdate)) = 'today' THEN getdate()::date
                ELSE to_date(trim(p_qdate), 'YYYY/MM/DD') END
$$;

-- TERGET_RESULT(@Qdate [, @gtype [, @Dmrp]]): the results of a day, optionally of one game and price.
-- It stores the results due first (ref_draw_results, below), which the game login may not write.
CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar, p_gtype varchar, p_dmrp integer)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM ref_draw_results();
    RETURN QUERY
    SELECT r.rdate, r.draw_no, r.draw_time, r.result, r.game_type, r.gmae_mrp, r.jackpot
    FROM result_details r
    WHERE r.rdate = ref_query_day(p_qdate)
      AND (p_gtype IS NULL OR r.game_type = trim(p_gtype))
      AND (p_dmrp IS NULL OR r.gmae_mrp = p_dmrp::varchar)
    ORDER BY r.draw_time, r.game_type, r.gmae_mrp;
END $$;

-- The shorter forms run as the caller and only call the full one; their path is fixed all the same,
-- so that no setting of the caller's picks which function that is.
CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar, p_gtype varchar)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE sql SET search_path = public, pg_temp
AS $$ SELECT * FROM "TERGET_RESULT"(p_qdate, p_gtype, NULL::integer) $$;

CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE sql SET search_path = public, pg_temp
AS $$ SELECT * FROM "TERGET_RESULT"(p_qdate, NULL::varchar, NULL::integer) $$;

-- BARCODE_DETAILS(@tdate, @rid, OUT @emsg): the outlet's tickets of a day, in the order sold.
CREATE FUNCTION "BARCODE_DETAILS"(p_tdate varchar, p_rid varchar, OUT emsg varchar, OUT rs refcursor)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    emsg := 'OK';
    OPEN rs FOR
        SELECT t.tdate AS "TDATE", t.barcode, t.dr_no, t.dtime, t.gametype, t.draw_mrp AS "DRAW_MRP",
               t.tplayed AS "TPLAYED", t.tq, t.tamt, t.winamt, t.result, t.jackpot AS "JACKPOT",
               t.win AS "WIN", t.status1
        FROM trans_details t
        WHERE t.rid = p_rid AND t.tdate = to_date(trim(p_tdate), 'YYYY/MM/DD')
        ORDER BY t.sold_clock, t.sl;
END $$;

------------------------------------------------------------------------------------------------
-- Draw plans and the sale of a ticket
------------------------------------------------------------------------------------------------
CREATE TABLE draw_plans (
    gtype      varchar(10) NOT NULL,
    mrp        integer NOT NULL,
    firstdraw  time NOT NULL,
    drawstep   integer NOT NULL,   -- minutes
    drawcount  integer NOT NULL,
    closetime  time NOT NULL,
    cellcode   varchar(60) NOT NULL, -- the form of a cell code in a bet text
    PRIMARY KEY (gtype, mrp)
);
INSERT INTO draw_plans VALUES
    ('CARD12', 2, '00:10:00', 10, 143, '23:50:00', '^[KQJ][SHCD]$'),
    ('CARD12', 5, '00:06:00', 10, 144, '23:56:00', '^[KQJ][SHCD]$'),
    ('CARD16', 1, '00:01:00', 2, 720, '23:59:00', '^[AKQJ][SHCD]$'),
    ('CARD20', 5, '00:02:00', 10, 144, '23:52:00', '^[AKQJT][SHCD]$'),
    ('CARD52', 2, '00:04:00', 10, 144, '23:54:00', '^[A2-9TJQK][SHCD]$'),
    ('CARD52', 5, '00:07:00', 10, 144, '23:57:00', '^[A2-9TJQK][SHCD]$'),
    ('CARD120', 2, '00:09:00', 10, 144, '23:59:00', '^[JQK][CDSH][AB][1-5]$'),
    ('DIGIT', 1, '00:08:00', 10, 144, '23:58:00', '^[A-E][0-9]{2}$'),
    ('TC', 1, '00:02:00', 2, 719, '23:58:00', '^[0-9]{1,3}$'),
    ('RASI', 1, '00:01:00', 2, 720, '23:59:00', '^[A-L][0-9]{0,2}$');

-- A game whose ticket stakes in three part lists (@splayed, @dplayed, @tplayed: singles, doubles and
-- triples) instead of one bet text has a row here for each part, named by the ticket column that
-- keeps its list: the form of the part's codes, its tag in the ticket's play details and the
-- longest list the sale takes (no limit when NULL). The game's module adds its rows.
CREATE TABLE bet_parts (
    gtype    varchar(10) NOT NULL,
    bets     varchar(10) NOT NULL CHECK (bets IN ('pur_sin', 'pur_dbl', 'pur_tpl')),
    codeform varchar(60) NOT NULL,
    tag      varchar(10) NOT NULL,
    maxlen   integer,
    PRIMARY KEY (gtype, bets)
);

-- The time of a draw-time text, in the 24-hour or the 12-hour form; NULL when it is neither.
CREATE FUNCTION ref_draw_clock(p_text varchar) RETURNS time
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_text ~ '^\s*\d{1,2}:\d{2}:\d{2}\s*$' THEN
        RETURN trim(p_text)::time;
    ELSIF p_text ~* '^\s*\d{1,2}:\d{2}:\d{2}\s*[AP]M\s*$' THEN
        RETURN to_timestamp(upper(trim(p_text)), 'HH12:MI:SS AM')::time;
    END IF;
    RETURN NULL;
EXCEPTION WHEN OTHERS THEN
    RETURN NULL;
END $$;

-- The total quantity of a bet text ("KS * 2,QH * 5"), or NULL when an item is malformed, names a
-- code outside the game or stakes less than 1.
CREATE FUNCTION ref_bet_quantity(p_text varchar, p_codeform varchar) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    item text;
    parts text[];
    total bigint := 0;
BEGIN
    IF p_text IS NULL OR trim(p_text) = '' THEN
        RETURN NULL;
    END IF;
    FOREACH item IN ARRAY string_to_array(p_text, ',') LOOP
        parts := regexp_match(item, '^\s*(\S+)\s*\*\s*(\d{1,9})\s*$');
        IF parts IS NULL OR parts[1] !~ p_codeform OR parts[2]::bigint < 1 THEN
            RETURN NULL;
        END IF;
        total := total + parts[2]::bigint;
    END LOOP;
    RETURN total;
END $$;

-- The Luhn check digit of a digit string: the last digit of a barcode, so that a mistyped digit or
-- most swaps of neighbours are caught before a claim reaches the server.
CREATE FUNCTION ref_luhn_digit(p_digits text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    total integer := 0;
    d integer;
    n integer := length(p_digits);
BEGIN
    FOR i IN 0 .. n - 1 LOOP
        d := substr(p_digits, n - i, 1)::integer;
        IF i % 2 = 0 THEN
            d := d * 2;
            IF d > 9 THEN
                d := d - 9;
            END IF;
        END IF;
        total := total + d;
    END LOOP;
    RETURN (10 - total % 10) % 10;
END $$;

-- A barcode to try: fifteen digits from the cryptographic source (the first never 0, so that the
-- barcode keeps its length wherever it is read as a number) and the Luhn digit: 16 digits in all.
-- Nothing in it follows from the day, the outlet or the tickets sold before.
CREATE FUNCTION ref_barcode_candidate() RETURNS varchar
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    r bigint;
    body text;
BEGIN
    LOOP
        r := ('x' || encode(crypto.gen_random_bytes(7), 'hex'))::bit(56)::bigint;
        -- 56 bits hold 80 whole rounds of the 9 x 10^14 bodies; the rest is drawn again so that
        -- no body is likelier than another.
        EXIT WHEN r < 80 * 900000000000000;
    END LOOP;
    body := (100000000000000 + r % 900000000000000)::text;
    RETURN body || ref_luhn_digit(body);
END $$;

-- One part's list ("3 * 2,7 * 1"), or nothing: an empty text, NULL and the 0 the terminal sends for
-- a part without bets.
CREATE FUNCTION ref_part_list(p_text varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_text IS NULL OR trim(p_text) IN ('', '0') THEN NULL ELSE p_text END
$$;

-- The part lists a ticket of a game sends, singles first (n), each with its part's rules; last marks
-- the game's last part.
CREATE FUNCTION ref_ticket_parts(p_gtype varchar, p_s varchar, p_d varchar, p_t varchar)
RETURNS TABLE (n bigint, sent varchar, list varchar, codeform varchar, tag varchar, maxlen integer,
               last boolean)
LANGUAGE sql STABLE AS $$
    SELECT l.n, l.sent, ref_part_list(l.sent), p.codeform, p.tag, p.maxlen, l.n = max(l.n) OVER ()
    FROM unnest(ARRAY['pur_sin', 'pur_dbl', 'pur_tpl'], ARRAY[p_s, p_d, p_t]) WITH ORDINALITY l(bets, sent, n)
    JOIN bet_parts p ON p.bets = l.bets
    WHERE p.gtype = p_gtype
$$;

-- The bet text a ticket that stakes in parts is sold on: its lists joined, singles first. NULL when a
-- list is longer than its part takes or holds an item that is malformed, names a code of another
-- part or stakes less than 1, when no list holds a bet, and when a room list comes as well.
CREATE FUNCTION ref_parts_bet(p_gtype varchar, p_room varchar, p_s varchar, p_d varchar, p_t varchar)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN ref_part_list(p_room) IS NULL AND bool_and(coalesce(length(x.sent) <= x.maxlen, true))
                     AND bool_and(x.list IS NULL OR ref_bet_quantity(x.list, x.codeform) IS NOT NULL)
                THEN string_agg(x.list, ',' ORDER BY x.n) END
    FROM ref_ticket_parts(p_gtype, p_s, p_d, p_t) x
$$;

-- The play details a ticket that stakes in parts lists: each part that holds bets as its tag and its
-- list, every part but the game's last followed by " | " ("SC:3 * 2 | TC:123 * 1", "DC:05 * 4 | ").
CREATE FUNCTION ref_parts_details(p_gtype varchar, p_s varchar, p_d varchar, p_t varchar) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(x.tag || x.list || CASE WHEN x.last THEN '' ELSE ' | ' END, '' ORDER BY x.n), '')
    FROM ref_ticket_parts(p_gtype, p_s, p_d, p_t) x
    WHERE x.list IS NOT NULL
$$;

-- TER_buy: sells one ticket of one game for one draw. Every refusal is an answer text in @emsg; a
-- sale answers "ok". It refuses whatever the terminal's login refuses, so that a terminal that
-- skips the login check (or an outlet blocked since it logged in) sells nothing.
-- A game that stakes in parts (bet_parts) sends its bets in the three part lists, which are checked
-- first, each for its own codes; the ticket is then sold on them joined and keeps its lists and its
-- tagged play details. Any other game sends one bet text, which the ticket keeps.
CREATE FUNCTION "TER_buy"(p_rid varchar, p_sid varchar, p_sname varchar, p_playedroom varchar,
                          p_splayed varchar, p_dplayed varchar, p_tplayed varchar, p_pqty integer,
                          p_tamt double precision, p_gametype varchar, p_gamemrp double precision,
                          p_dno integer, p_dtime varchar,
                          OUT emsg varchar, OUT rtotalbal double precision, OUT printbar varchar,
                          OUT tktfull_print varchar, OUT fairplay varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    c client_info%ROWTYPE;
    plan draw_plans%ROWTYPE;
    now_at timestamp := getdate();
    draw_at time;
    bet varchar;
    qty bigint;
    amt numeric;
    violated text;
    parted boolean := EXISTS (SELECT FROM bet_parts WHERE gtype = p_gametype);
BEGIN
    fairplay := 'n';
    IF parted THEN
        bet := ref_parts_bet(p_gametype, p_playedroom, p_splayed, p_dplayed, p_tplayed);
        IF bet IS NULL THEN
            emsg := 'Invalid Bet Details'; RETURN;
        END IF;
    ELSE
        bet := CASE WHEN p_gametype = 'DIGIT' THEN p_dplayed ELSE p_playedroom END;
    END IF;
    SELECT * INTO c FROM client_info WHERE clientid = p_rid FOR UPDATE;
    IF NOT FOUND THEN
        emsg := 'Invalid Retailer Id'; RETURN;
    END IF;
    -- In the login's order: the credit limit first, then the status.
    IF c.climit IS NOT NULL AND c.amount > c.climit THEN
        emsg := 'Credit Limit Exceed,Contact Camp Office'; RETURN;
    END IF;
    IF trim(c.status) <> 'ACTIVE' THEN
        emsg := 'Retailer Blocked,Contact Camp Office'; RETURN;
    END IF;
    SELECT * INTO plan FROM draw_plans
    WHERE gtype = p_gametype AND mrp::double precision = p_gamemrp;
    IF NOT FOUND THEN
        emsg := 'Invalid Game'; RETURN;
    END IF;
    IF p_dno IS NULL OR p_dno < 1 OR p_dno > plan.drawcount THEN
        emsg := 'Invalid Draw'; RETURN;
    END IF;
    draw_at := plan.firstdraw + (p_dno - 1) * plan.drawstep * interval '1 minute';
    IF ref_draw_clock(p_dtime) IS DISTINCT FROM draw_at THEN
        emsg := 'Invalid Draw Time'; RETURN;
    END IF;
    IF now_at::time >= plan.closetime OR draw_at <= now_at::time THEN
        emsg := 'Draw Closed'; RETURN;
    END IF;
    qty := ref_bet_quantity(bet, plan.cellcode);
    IF qty IS NULL THEN
        emsg := 'Invalid Bet Details'; RETURN;
    END IF;
    IF p_pqty IS NULL OR p_pqty < 1 OR qty <> p_pqty THEN
        emsg := 'Invalid Quantity'; RETURN;
    END IF;
    -- Rounded to the cent once: this one value is checked, debited and stored.
    amt := round(p_tamt::numeric, 2);
    IF amt IS NULL OR amt <> p_pqty * plan.mrp THEN
        emsg := 'Invalid Amount'; RETURN;
    END IF;
    IF c.amount < amt THEN
        emsg := 'Insufficient Balance,Contact Camp Office'; RETURN;
    END IF;

    -- A barcode that is already taken is drawn again: a sale never fails on it.
    LOOP
        printbar := ref_barcode_candidate();
        BEGIN
            INSERT INTO trans_details (rid, sid, sname, tdate, barcode, dr_no, dtime, gametype, draw_mrp,
                                       played, pur_sin, pur_dbl, pur_tpl, tplayed, tq, tamt, sold_at)
            VALUES (c.clientid, coalesce(p_sid, ''), coalesce(p_sname, ''), now_at::date, printbar, p_dno,
                    to_char(draw_at, 'HH24:MI:SS'), p_gametype, to_char(p_gamemrp, 'FM9990.00'),
                    CASE WHEN parted THEN NULL ELSE bet END,
                    CASE WHEN parted THEN ref_part_list(p_splayed) ELSE p_splayed END,
                    CASE WHEN parted THEN ref_part_list(p_dplayed) ELSE p_dplayed END,
                    CASE WHEN parted THEN ref_part_list(p_tplayed) ELSE p_tplayed END,
                    CASE WHEN parted THEN ref_parts_details(p_gametype, p_splayed, p_dplayed, p_tplayed)
                         ELSE bet END,
                    p_pqty, amt, now_at);
            EXIT;
        EXCEPTION WHEN unique_violation THEN
            GET STACKED DIAGNOSTICS violated = CONSTRAINT_NAME;
            IF violated <> 'trans_details_barcode_key' THEN
                RAISE;
            END IF;
        END;
    END LOOP;
    UPDATE client_info SET amount = amount - amt WHERE clientid = c.clientid
    RETURNING amount INTO c.amount;
    emsg := 'ok';
    rtotalbal := c.amount::double precision;
    tktfull_print := c.print_tkt_full;
END $$;

------------------------------------------------------------------------------------------------
-- Results: each draw's result exists once its time has passed. It is derived from the date, the
-- game, the price and the draw number, so that a test can predict it; a test can also store a
-- result ahead of time (ref_set_result), which then stands instead.
------------------------------------------------------------------------------------------------

-- The codes a game draws, in a fixed order.
CREATE FUNCTION ref_codes(p_gtype varchar) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_gtype
        WHEN 'CARD12' THEN ARRAY(SELECT r || s FROM unnest(string_to_array('K,Q,J', ',')) WITH ORDINALITY a(r, i),
                                 unnest(string_to_array('S,H,C,D', ',')) WITH ORDINALITY b(s, j) ORDER BY i, j)
        WHEN 'CARD16' THEN ARRAY(SELECT r || s FROM unnest(string_to_array('A,K,Q,J', ',')) WITH ORDINALITY a(r, i),
                                 unnest(string_to_array('S,H,C,D', ',')) WITH ORDINALITY b(s, j) ORDER BY i, j)
        WHEN 'CARD20' THEN ARRAY(SELECT r || s FROM unnest(string_to_array('A,K,Q,J,T', ',')) WITH ORDINALITY a(r, i),
                                 unnest(string_to_array('S,H,C,D', ',')) WITH ORDINALITY b(s, j) ORDER BY i, j)
        WHEN 'CARD52' THEN ARRAY(SELECT r || s FROM unnest(string_to_array('S,H,C,D', ',')) WITH ORDINALITY b(s, j),
                                 unnest(string_to_array('A,2,3,4,5,6,7,8,9,T,J,Q,K', ',')) WITH ORDINALITY a(r, i)
                                 ORDER BY j, i)
        WHEN 'CARD120' THEN ARRAY(SELECT c || h || r FROM unnest(ARRAY['A', 'B']) WITH ORDINALITY x(h, k),
                                  generate_series(1, 5) r,
                                  unnest(ARRAY['JC','JD','JS','JH','QC','QD','QS','QH','KC','KD','KS','KH'])
                                      WITH ORDINALITY y(c, m) ORDER BY k, r, m)
        ELSE NULL END
$$;

-- A number from 0 to n - 1 that follows from the draw's identity.
CREATE FUNCTION ref_pick(p_day date, p_gtype varchar, p_mrp integer, p_dno integer, p_salt text, p_n integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT (('x' || substr(md5(p_day::text || p_gtype || p_mrp || '/' || p_dno || p_salt), 1, 8))::bit(32)::bigint
            % p_n)::integer
$$;

-- The result text of a draw of a game.
CREATE FUNCTION ref_result_code(p_day date, p_gtype varchar, p_mrp integer, p_dno integer) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    codes text[] := ref_codes(p_gtype);
BEGIN
    IF codes IS NOT NULL THEN
        RETURN codes[1 + ref_pick(p_day, p_gtype, p_mrp, p_dno, '', array_length(codes, 1))];
    ELSIF p_gtype = 'DIGIT' THEN
        RETURN 'A' || lpad(ref_pick(p_day, p_gtype, p_mrp, p_dno, 'A', 100)::text, 2, '0')
            || '-B' || lpad(ref_pick(p_day, p_gtype, p_mrp, p_dno, 'B', 100)::text, 2, '0')
            || '-C' || lpad(ref_pick(p_day, p_gtype, p_mrp, p_dno, 'C', 100)::text, 2, '0')
            || '-D' || lpad(ref_pick(p_day, p_gtype, p_mrp, p_dno, 'D', 100)::text, 2, '0')
            || '-E' || lpad(ref_pick(p_day, p_gtype, p_mrp, p_dno, 'E', 100)::text, 2, '0');
    ELSIF p_gtype = 'TC' THEN
        RETURN lpad(ref_pick(p_day, p_gtype, p_mrp, p_dno, '', 1000)::text, 3, '0');
    ELSIF p_gtype = 'RASI' THEN
        RETURN chr(65 + ref_pick(p_day, p_gtype, p_mrp, p_dno, 'L', 12))
            || lpad(ref_pick(p_day, p_gtype, p_mrp, p_dno, '', 100)::text, 2, '0');
    END IF;
    RETURN NULL;
END $$;

-- One draw in fifty pays a jackpot of 2X to 8X.
CREATE FUNCTION ref_jackpot(p_day date, p_gtype varchar, p_mrp integer, p_dno integer) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN ref_pick(p_day, p_gtype, p_mrp, p_dno, 'J', 50) = 0
                THEN 'y' || (2 + ref_pick(p_day, p_gtype, p_mrp, p_dno, 'K', 7)) ELSE 'n' END
$$;

-- How far a day's results are stored: every draw at or before upto has its result (none yet when
-- NULL), and no draw of any game falls due before next_at ('24:00' when the day has none left). A
-- poll with nothing new due reads this one row and stops; a draw's result is stored once, by the
-- first poll after its time.
CREATE TABLE results_drawn (
    rdate   date PRIMARY KEY,
    upto    time,
    next_at time NOT NULL
);

-- The number of a plan's draws whose time is at or before t (0 to drawcount).
CREATE FUNCTION ref_draws_by(p_first time, p_step integer, p_count integer, p_at time) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_at < p_first THEN 0
                ELSE least(p_count, floor(extract(epoch FROM p_at - p_first) / (p_step * 60))::integer + 1) END
$$;

-- Stores the results of the day's draws that fell due since the last call (by the server clock),
-- for every game, and when the next one falls due.
CREATE FUNCTION ref_draw_results_since(p_now timestamp) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    day date := p_now::date;
    at time := p_now::time;
    done time;
    due time;
    earlier date;
BEGIN
    -- A day whose last draws fell due after its last poll (the day's end came first) is finished by
    -- the next poll, whatever day that comes on: no day's last result is left undrawn.
    FOR earlier IN SELECT rdate FROM results_drawn WHERE rdate < day AND next_at < '24:00' ORDER BY rdate LOOP
        PERFORM ref_draw_results_since(earlier + time '23:59:59');
    END LOOP;
    INSERT INTO results_drawn (rdate, upto, next_at) VALUES (day, NULL, '00:00') ON CONFLICT DO NOTHING;
    -- One poll stores them; the others that came at the same moment wait here and then find
    -- nothing left to do.
    SELECT upto, next_at INTO done, due FROM results_drawn WHERE rdate = day FOR UPDATE;
    IF due > at THEN
        RETURN;
    END IF;
    INSERT INTO result_details (rdate, draw_no, draw_time, result, game_type, gmae_mrp, jackpot)
    SELECT day, g.n, p.firstdraw + (g.n - 1) * p.drawstep * interval '1 minute',
           ref_result_code(day, p.gtype, p.mrp, g.n), p.gtype, p.mrp::varchar,
           ref_jackpot(day, p.gtype, p.mrp, g.n)
    FROM draw_plans p,
         generate_series(CASE WHEN done IS NULL THEN 1
                              ELSE ref_draws_by(p.firstdraw, p.drawstep, p.drawcount, done) + 1 END,
                         ref_draws_by(p.firstdraw, p.drawstep, p.drawcount, at)) g(n)
    ON CONFLICT DO NOTHING;
    SELECT coalesce(min(p.firstdraw + ref_draws_by(p.firstdraw, p.drawstep, p.drawcount, at)
                                      * p.drawstep * interval '1 minute'), '24:00')
    INTO due
    FROM draw_plans p
    WHERE ref_draws_by(p.firstdraw, p.drawstep, p.drawcount, at) < p.drawcount;
    UPDATE results_drawn SET upto = greatest(coalesce(done, at), at), next_at = due WHERE rdate = day;
END $$;

-- Stores the results of today's draws whose time has passed, when the derived results are on. The
-- common call finds nothing new due and costs two row reads, whatever the hour.
CREATE FUNCTION ref_draw_results() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    now_at timestamp := getdate();
BEGIN
    IF NOT (SELECT auto_results FROM server_clock) THEN
        RETURN;
    END IF;
    IF EXISTS (SELECT FROM results_drawn WHERE rdate = now_at::date AND next_at > now_at::time) THEN
        RETURN;
    END IF;
    PERFORM ref_draw_results_since(now_at);
END $$;

-- Results removed (a test's fixture, an operator) are stored again by the next poll once due:
-- what was recorded as stored no longer holds.
CREATE FUNCTION ref_results_removed() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM results_drawn;
    RETURN NULL;
END $$;
CREATE TRIGGER result_details_removed AFTER DELETE ON result_details
FOR EACH STATEMENT EXECUTE FUNCTION ref_results_removed();
CREATE TRIGGER result_details_truncated AFTER TRUNCATE ON result_details
FOR EACH STATEMENT EXECUTE FUNCTION ref_results_removed();

-- A test's result, ahead of its draw time or in place of the derived one.
CREATE FUNCTION ref_set_result(p_day date, p_gtype varchar, p_mrp integer, p_dno integer, p_result varchar,
                               p_jackpot varchar DEFAULT 'n') RETURNS void
LANGUAGE sql AS $$
    INSERT INTO result_details (rdate, draw_no, draw_time, result, game_type, gmae_mrp, jackpot)
    SELECT p_day, p_dno, p.firstdraw + (p_dno - 1) * p.drawstep * interval '1 minute', p_result, p_gtype,
           p_mrp::varchar, p_jackpot
    FROM draw_plans p WHERE p.gtype = p_gtype AND p.mrp = p_mrp
    ON CONFLICT (rdate, game_type, gmae_mrp, draw_no) DO UPDATE SET result = excluded.result,
        jackpot = excluded.jackpot
$$;

-- The outlet's query mark comes before every result query: the results due are drawn then.
CREATE FUNCTION ref_query_mark() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM ref_draw_results();
    RETURN NEW;
END $$;
CREATE TRIGGER client_info_query_mark BEFORE UPDATE OF last_qtime ON client_info
FOR EACH ROW EXECUTE FUNCTION ref_query_mark();

-- The lucky retailer of a day.
CREATE TABLE luckytab (
    ldate date PRIMARY KEY,
    lon   varchar(5) NOT NULL DEFAULT 'n',
    lid   varchar(10) NOT NULL DEFAULT '',
    lamt  numeric(14, 2)
);

-- The prize per unit staked on a code the result draws, per game, price and bet list of the ticket:
-- bets names the ticket's column that holds the list (played, the one bet text of most games, or
-- the part lists pur_sin, pur_dbl and pur_tpl), drawn the pattern whose matches in the result are
-- the codes that list wins on (by default the whole result: the drawn card). The games that draw
-- otherwise add their rows in their modules.
CREATE TABLE payouts (
    gtype    varchar(10) NOT NULL,
    mrp      integer NOT NULL,
    bets     varchar(10) NOT NULL DEFAULT 'played' CHECK (bets IN ('played', 'pur_sin', 'pur_dbl', 'pur_tpl')),
    drawn    varchar(30) NOT NULL DEFAULT '^.+$',
    per_unit numeric(14, 2) NOT NULL,
    PRIMARY KEY (gtype, mrp, bets)
);
INSERT INTO payouts (gtype, mrp, per_unit) VALUES
    ('CARD12', 2, 20), ('CARD12', 5, 50), ('CARD20', 5, 85), ('CARD16', 1, 14), ('CARD52', 2, 90),
    ('CARD52', 5, 225), ('CARD120', 2, 200);

-- The codes a result draws by a payout's pattern: every match, in capitals, without the spaces around.
CREATE FUNCTION ref_drawn_codes(p_result varchar, p_drawn varchar) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(array_agg(trim(m[1])), '{}')
    FROM regexp_matches(upper(trim(coalesce(p_result, ''))), p_drawn, 'g') m
    WHERE trim(m[1]) <> ''
$$;

-- The quantity a bet text ("KS * 2,QH * 5") stakes on any of the codes, whatever their letter case.
CREATE FUNCTION ref_staked(p_text text, p_codes text[]) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(sum((regexp_match(item, '\*\s*(\d+)'))[1]::numeric), 0)
    FROM unnest(string_to_array(coalesce(p_text, ''), ',')) item
    WHERE upper(trim(split_part(item, '*', 1))) = ANY (p_codes)
$$;

-- What each of an outlet's tickets of a draw wins on its result before the jackpot: on each bet list
-- its game's payouts name, the quantity staked on the codes the result draws for that list, at the
-- list's prize per unit. One query for the whole draw: the codes of each payout are drawn once, and
-- the helpers it calls are planned once for the draw, not once a ticket.
CREATE FUNCTION ref_draw_wins(p_rid varchar, p_day date, p_gtype varchar, p_dno integer, p_dmrp integer,
                              p_result varchar) RETURNS TABLE (sl integer, won numeric)
LANGUAGE sql STABLE AS $$
    -- The result's codes compare as the result holds them, whatever collation the caller's outlet
    -- id brings in.
    WITH p AS MATERIALIZED (
        SELECT gtype, mrp, bets, per_unit, ref_drawn_codes(p_result COLLATE "default", drawn) AS codes
        FROM payouts
    )
    SELECT t.sl,
           coalesce(sum(ref_staked(CASE p.bets WHEN 'pur_sin' THEN t.pur_sin WHEN 'pur_dbl' THEN t.pur_dbl
                                               WHEN 'pur_tpl' THEN t.pur_tpl ELSE t.played END,
                                   p.codes) * p.per_unit), 0)
    FROM trans_details t
    LEFT JOIN p ON p.gtype = t.gametype AND p.mrp = t.draw_mrp::numeric
    WHERE t.rid = p_rid AND t.tdate = p_day AND t.gametype = p_gtype AND t.dr_no = p_dno
      AND t.draw_mrp::numeric = p_dmrp
    GROUP BY t.sl
$$;

-- TER_BARCODE_UPDATE(@tdate, @rid, @dno, @dmrp, @gtype, OUT @emsg): settles the outlet's tickets of
-- a drawn draw and answers one row per ticket with the outlet's total win of the draw. A ticket wins
-- what its game's payouts give on the result, times the draw's jackpot multiplier.
CREATE FUNCTION "TER_BARCODE_UPDATE"(p_tdate varchar, p_rid varchar, p_dno integer, p_dmrp integer,
                                     p_gtype varchar, OUT emsg varchar, OUT rs refcursor)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    day date;
    res result_details%ROWTYPE;
    mult integer;
BEGIN
    day := to_date(trim(p_tdate), 'YYYY/MM/DD');
    SELECT * INTO res FROM result_details
    WHERE rdate = day AND game_type = p_gtype AND gmae_mrp = p_dmrp::varchar AND draw_no = p_dno;
    IF NOT FOUND THEN
        emsg := 'Result Not Declared';
        OPEN rs FOR SELECT NULL::varchar AS barcode WHERE false;
        RETURN;
    END IF;
    mult := CASE WHEN trim(res.jackpot) ~ '^y[2-8]$' THEN substr(trim(res.jackpot), 2)::integer ELSE 1 END;
    UPDATE trans_details d
    SET winamt = w.won * mult, result = res.result, jackpot = res.jackpot,
        win = CASE WHEN w.won * mult > 0 THEN 'Y' ELSE 'N' END,
        status1 = CASE WHEN w.won * mult > 0 THEN 'WIN' ELSE 'NO WIN' END
    FROM ref_draw_wins(p_rid, day, p_gtype, p_dno, p_dmrp, res.result) w
    WHERE d.sl = w.sl;
    emsg := 'OK';
    OPEN rs FOR
        SELECT d.barcode, d.winamt, d.result, d.jackpot AS "JACKPOT", d.win AS "WIN", d.status1,
               sum(d.winamt) OVER () AS "T_WIN"
        FROM trans_details d
        WHERE d.rid = p_rid AND d.tdate = day AND d.gametype = p_gtype AND d.dr_no = p_dno
          AND d.draw_mrp::numeric = p_dmrp
        ORDER BY d.sold_clock, d.sl;
END $$;

------------------------------------------------------------------------------------------------
-- What the game login may do: call the terminal's procedures and send the terminal's own
-- statements, nothing else. It reads the outlet row (the terminal checks the password, status and
-- credit limit itself), the results, the lucky retailer, the version, the news and the maintenance
-- passwords, and writes only an outlet's last login and query marks. Balances, statuses, results,
-- tickets and the clock move only inside the procedures; sequences are the owner's alone.
------------------------------------------------------------------------------------------------
RESET ROLE;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO vxowner, vxgame;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC;

GRANT EXECUTE ON FUNCTION
    getdate(),
    "onoff_TER"(varchar, varchar),
    "TERGET_RESULT"(varchar),
    "TERGET_RESULT"(varchar, varchar),
    "TERGET_RESULT"(varchar, varchar, integer),
    "BARCODE_DETAILS"(varchar, varchar),
    "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar, varchar, integer, double precision,
              varchar, double precision, integer, varchar),
    "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar)
TO vxgame;

-- select * from client_info / ver / newsnotes / EPASSWORD / luckytab / result_details where ...
GRANT SELECT ON client_info, ver, newsnotes, epassword, luckytab, result_details TO vxgame;
-- update client_info set last_login = ? / last_qtime = ? where clientid = ?
GRANT UPDATE (last_login, last_qtime) ON client_info TO vxgame;
