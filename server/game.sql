-- Game server of the reference network.
-- Names follow the terminal's protocol; unquoted names are matched without regard to case.

-- Outlet ids compare as the network's main server compares them: without regard to letter case.
CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);

------------------------------------------------------------------------------------------------
-- Server clock. GETDATE() is the server's time of day; a test moves it with ref_set_clock.
------------------------------------------------------------------------------------------------
CREATE TABLE server_clock (
    id     integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
    offset_by interval NOT NULL DEFAULT '0'
);
INSERT INTO server_clock DEFAULT VALUES;

CREATE FUNCTION getdate() RETURNS timestamp
LANGUAGE sql VOLATILE AS $$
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
REVOKE ALL ON FUNCTION ref_set_clock(timestamp), ref_reset_clock() FROM PUBLIC;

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
    last_login     varchar(30)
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
    sold_at   timestamp NOT NULL
);
CREATE INDEX trans_details_outlet_day ON trans_details (rid, tdate);

------------------------------------------------------------------------------------------------
-- Procedures of the login and the local refreshes
------------------------------------------------------------------------------------------------

-- onoff_TER(@loginid, @type, OUT @spid, OUT @hostid): records a login.
CREATE FUNCTION "onoff_TER"(p_loginid varchar, p_type varchar, OUT spid varchar, OUT hostid varchar)
LANGUAGE plpgsql AS $$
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
CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar, p_gtype varchar, p_dmrp integer)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.rdate, r.draw_no, r.draw_time, r.result, r.game_type, r.gmae_mrp, r.jackpot
    FROM result_details r
    WHERE r.rdate = ref_query_day(p_qdate)
      AND (p_gtype IS NULL OR r.game_type = trim(p_gtype))
      AND (p_dmrp IS NULL OR r.gmae_mrp = p_dmrp::varchar)
    ORDER BY r.draw_time, r.game_type, r.gmae_mrp
$$;

CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar, p_gtype varchar)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE sql STABLE AS $$ SELECT * FROM "TERGET_RESULT"(p_qdate, p_gtype, NULL::integer) $$;

CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE sql STABLE AS $$ SELECT * FROM "TERGET_RESULT"(p_qdate, NULL::varchar, NULL::integer) $$;

-- BARCODE_DETAILS(@tdate, @rid, OUT @emsg): the outlet's tickets of a day, in the order sold.
CREATE FUNCTION "BARCODE_DETAILS"(p_tdate varchar, p_rid varchar, OUT emsg varchar, OUT rs refcursor)
LANGUAGE plpgsql AS $$
BEGIN
    emsg := 'OK';
    OPEN rs FOR
        SELECT t.tdate AS "TDATE", t.barcode, t.dr_no, t.dtime, t.gametype, t.draw_mrp AS "DRAW_MRP",
               t.tplayed AS "TPLAYED", t.tq, t.tamt, t.winamt, t.result, t.jackpot AS "JACKPOT",
               t.win AS "WIN", t.status1
        FROM trans_details t
        WHERE t.rid = p_rid AND t.tdate = to_date(trim(p_tdate), 'YYYY/MM/DD')
        ORDER BY t.sl;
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

CREATE SEQUENCE ticket_seq;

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

-- TER_buy: sells one ticket of one game for one draw. Every refusal is an answer text in @emsg.
CREATE FUNCTION "TER_buy"(p_rid varchar, p_sid varchar, p_sname varchar, p_playedroom varchar,
                          p_splayed varchar, p_dplayed varchar, p_tplayed varchar, p_pqty integer,
                          p_tamt double precision, p_gametype varchar, p_gamemrp double precision,
                          p_dno integer, p_dtime varchar,
                          OUT emsg varchar, OUT rtotalbal double precision, OUT printbar varchar,
                          OUT tktfull_print varchar, OUT fairplay varchar)
LANGUAGE plpgsql AS $$
DECLARE
    c client_info%ROWTYPE;
    plan draw_plans%ROWTYPE;
    now_at timestamp := getdate();
    draw_at time;
    bet varchar;
    qty bigint;
BEGIN
    fairplay := 'n';
    SELECT * INTO c FROM client_info WHERE clientid = p_rid FOR UPDATE;
    IF NOT FOUND THEN
        emsg := 'Invalid Retailer Id'; RETURN;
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
    bet := CASE WHEN p_gametype = 'DIGIT' THEN p_dplayed ELSE p_playedroom END;
    qty := ref_bet_quantity(bet, plan.cellcode);
    IF qty IS NULL THEN
        emsg := 'Invalid Bet Details'; RETURN;
    END IF;
    IF p_pqty IS NULL OR p_pqty < 1 OR qty <> p_pqty THEN
        emsg := 'Invalid Quantity'; RETURN;
    END IF;
    IF p_tamt IS NULL OR round(p_tamt::numeric, 2) <> p_pqty * plan.mrp THEN
        emsg := 'Invalid Amount'; RETURN;
    END IF;
    IF c.amount < p_tamt::numeric THEN
        emsg := 'Insufficient Balance,Contact Camp Office'; RETURN;
    END IF;

    -- The barcode: the day, four random digits and a running number; at most 20 characters.
    printbar := to_char(now_at, 'YYMMDD') || lpad((floor(random() * 10000))::int::text, 4, '0')
                || lpad((nextval('ticket_seq') % 1000000)::text, 6, '0');
    UPDATE client_info SET amount = amount - p_tamt::numeric WHERE clientid = c.clientid
    RETURNING amount INTO c.amount;
    INSERT INTO trans_details (rid, sid, sname, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played,
                               pur_sin, pur_dbl, pur_tpl, tplayed, tq, tamt, sold_at)
    VALUES (c.clientid, coalesce(p_sid, ''), coalesce(p_sname, ''), now_at::date, printbar, p_dno,
            to_char(draw_at, 'HH24:MI:SS'), p_gametype, to_char(p_gamemrp, 'FM9990.00'), bet,
            p_splayed, p_dplayed, p_tplayed, bet, p_pqty, p_tamt, now_at);
    emsg := 'ok';
    rtotalbal := c.amount::double precision;
    tktfull_print := c.print_tkt_full;
END $$;
