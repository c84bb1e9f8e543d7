-- Loaded after every module: the owner may create nothing more.
REVOKE CREATE ON SCHEMA public FROM vxowner;
