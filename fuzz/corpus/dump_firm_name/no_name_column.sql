SET statement_timeout = 0;
SET client_encoding = 'UTF8';
SELECT pg_catalog.set_config('search_path', '', false);
CREATE SCHEMA data01;
SET default_tablespace = '';
CREATE TABLE data01.inf (
    meno character varying(40) COLLATE tarix.sk,
    ico character varying(12) COLLATE pg_catalog."C",
    dic character varying(12) COLLATE pg_catalog."C",
    zaloz date,
    pocet smallint,
    rowid bigint NOT NULL
)
WITH (fillfactor='50');
COMMENT ON COLUMN data01.inf.nazov IS 'NAZOV';
INSERT INTO data01.inf VALUES
	('DEMO', NULL, NULL, NULL, NULL, 1);
