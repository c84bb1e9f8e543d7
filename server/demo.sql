-- Demo data of the reference game server (server/README.md lists it).

INSERT INTO client_info (clientid, pass, outlet_name, amount, climit, status, stockistid, stockist, print_tkt_full)
VALUES ('1001', 'demo1001', 'Demo Outlet', 10000.00, 500000.00, 'ACTIVE', 'S01', 'Demo Stockist', 'Y'),
       ('1002', 'demo1002', 'Blocked Outlet', 2500.00, 500000.00, 'BLOCKED', 'S01', 'Demo Stockist', 'Y'),
       ('1003', 'demo1003', 'Over Limit Outlet', 600000.00, 500000.00, 'ACTIVE', 'S01', 'Demo Stockist', 'N');

INSERT INTO epassword (epass, epass1) VALUES ('maint2857', 'policy2857');

INSERT INTO ver (vers) VALUES ('3.1');

INSERT INTO newsnotes (news) VALUES ('Welcome to the Vexomar network. Draws every 10 minutes, all day.');
