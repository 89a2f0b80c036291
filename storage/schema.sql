-- The books, for both engines. Each driver names the types TEXT, DECIMAL, MOMENT and GENERATED_KEY.
-- A statement ends with a semicolon at the end of a line.

CREATE TABLE Tbuydesk_schema (version INTEGER NOT NULL);

-- The host's own tables ------------------------------------------------------------------------

CREATE TABLE Tsetting (
    setting_id INTEGER PRIMARY KEY CHECK (setting_id = 1),
    saleprice  TEXT    NOT NULL DEFAULT '1',  -- without an agreed price: 0 standard, 1 last purchase
    price_num  INTEGER NOT NULL DEFAULT 2 CHECK (price_num BETWEEN 0 AND 6),
    allow_nill TEXT    NOT NULL DEFAULT 'n',
    zz_tax     DECIMAL NOT NULL DEFAULT 13,
    pt_tax     DECIMAL NOT NULL DEFAULT 3,
    videopath  TEXT                           -- null: the help pages installed with the program
);
INSERT INTO Tsetting (setting_id) VALUES (1);

CREATE TABLE Tcounter (
    series      TEXT   NOT NULL PRIMARY KEY,
    last_number BIGINT NOT NULL
);

CREATE TABLE Tdepot (
    depot_id TEXT NOT NULL PRIMARY KEY,
    name     TEXT NOT NULL
);

CREATE TABLE Tuser (
    userid   TEXT NOT NULL PRIMARY KEY,
    username TEXT NOT NULL,
    depot_id TEXT REFERENCES Tdepot,     -- where new documents start
    is_admin TEXT NOT NULL DEFAULT 'n'   -- an administrator has every right and every depot
);

CREATE TABLE Tuser_right (
    userid TEXT NOT NULL REFERENCES Tuser ON DELETE CASCADE,
    module TEXT NOT NULL,
    action TEXT NOT NULL,
    PRIMARY KEY (userid, module, action)
);

CREATE TABLE Tuser_depot (
    userid   TEXT NOT NULL REFERENCES Tuser ON DELETE CASCADE,
    depot_id TEXT NOT NULL REFERENCES Tdepot ON DELETE CASCADE,
    PRIMARY KEY (userid, depot_id)
);

CREATE TABLE Toperlog (
    log_id  GENERATED_KEY,
    logdate MOMENT NOT NULL,
    userid  TEXT   NOT NULL,
    module  TEXT   NOT NULL,
    action  TEXT   NOT NULL,
    bill_id TEXT,
    amt     DECIMAL,
    remark  TEXT
);

CREATE TABLE Tsqlerrlog (
    log_id    GENERATED_KEY,
    logdate   MOMENT NOT NULL,
    userid    TEXT   NOT NULL,
    message   TEXT   NOT NULL,
    statement TEXT
);

-- Master data ----------------------------------------------------------------------------------

CREATE TABLE Tvendor (
    vendor_id   TEXT NOT NULL PRIMARY KEY,
    name        TEXT,
    sname       TEXT,
    duty_person TEXT,
    useflag     TEXT DEFAULT 'y'
);

CREATE TABLE Tproduct (
    product_id  TEXT NOT NULL PRIMARY KEY,
    name        TEXT,
    model       TEXT,
    specs       TEXT,
    productarea TEXT,
    unit        TEXT,
    bprice      DECIMAL,
    aboutprice  TEXT DEFAULT '0',  -- 0 moving average, 1 costed by batch
    valid_day   INTEGER,
    useflag     TEXT DEFAULT 'y',
    pack_unit   TEXT,
    pack_qty    DECIMAL,           -- units in one pack
    lname       TEXT,              -- large class
    sname       TEXT               -- small class
);

CREATE TABLE Tvendorprice (
    vendor_id   TEXT NOT NULL REFERENCES Tvendor ON DELETE CASCADE,
    product_id  TEXT NOT NULL REFERENCES Tproduct,
    price       DECIMAL,
    vproduct_id TEXT,
    PRIMARY KEY (vendor_id, product_id)
);
CREATE INDEX Tvendorprice_by_product ON Tvendorprice (product_id);

-- Documents ------------------------------------------------------------------------------------
-- A header's revision rises with every action on it, which is how a stale window is found out.
-- A line's line_id stays the same while the line is renumbered or changed.

CREATE TABLE Tiorder (
    iorder_id   TEXT NOT NULL PRIMARY KEY,
    vendor_id   TEXT REFERENCES Tvendor,
    name        TEXT,
    duty_person TEXT,
    oper_person TEXT,
    orderdate   MOMENT,
    predate     MOMENT,
    createdate  MOMENT,
    amt         DECIMAL,
    stat_flag   TEXT   NOT NULL DEFAULT '0',
    revision    BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX Tiorder_by_vendor ON Tiorder (vendor_id);
CREATE INDEX Tiorder_by_date ON Tiorder (orderdate);
CREATE INDEX Tiorder_entered ON Tiorder (iorder_id) WHERE stat_flag = '0';

CREATE TABLE Tiorder_product (
    line_id     GENERATED_KEY,
    iorder_id   TEXT NOT NULL REFERENCES Tiorder,
    serial_no   INTEGER,
    product_id  TEXT NOT NULL REFERENCES Tproduct,
    name        TEXT,
    model       TEXT,
    specs       TEXT,
    productarea TEXT,
    unit        TEXT,
    qty         DECIMAL,
    price       DECIMAL,
    bprice      DECIMAL,
    iqty        DECIMAL DEFAULT 0,
    remark      TEXT
);
CREATE INDEX Tiorder_product_by_order ON Tiorder_product (iorder_id);
CREATE INDEX Tiorder_product_by_product ON Tiorder_product (product_id);

CREATE TABLE Timport (
    import_id   TEXT NOT NULL PRIMARY KEY,
    vendor_id   TEXT REFERENCES Tvendor,
    name        TEXT,
    depot_id    TEXT REFERENCES Tdepot,
    duty_person TEXT,
    oper_person TEXT,
    importdate  MOMENT,
    createdate  MOMENT,
    amt         DECIMAL,
    stat_flag   TEXT   NOT NULL DEFAULT '0',
    iover_flag  TEXT   DEFAULT 'n',
    cover_flag  TEXT   DEFAULT 'n',
    bover_flag  TEXT   DEFAULT 'n',
    revision    BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX Timport_by_vendor ON Timport (vendor_id);
CREATE INDEX Timport_by_date ON Timport (importdate);
CREATE INDEX Timport_entered ON Timport (import_id) WHERE stat_flag = '0';

CREATE TABLE Timport_product (
    line_id      GENERATED_KEY,
    import_id    TEXT NOT NULL REFERENCES Timport,
    serial_no    INTEGER,
    iorder_id    TEXT DEFAULT '',
    product_id   TEXT NOT NULL REFERENCES Tproduct,
    name         TEXT,
    model        TEXT,
    specs        TEXT,
    productarea  TEXT,
    unit         TEXT,
    aboutprice   TEXT,
    qty          DECIMAL,
    price        DECIMAL,
    bprice       DECIMAL,
    rebate       DECIMAL,
    remark       TEXT,
    batchno      TEXT,
    product_no   TEXT,
    product_date MOMENT,
    invoice_qty  DECIMAL DEFAULT 0,
    invoice_amt  DECIMAL DEFAULT 0,
    invoice_id   TEXT    DEFAULT '',
    coll_qty     DECIMAL DEFAULT 0,
    coll_amt     DECIMAL DEFAULT 0,
    back_qty     DECIMAL DEFAULT 0,
    -- Copies of the header's, so that the last purchase price is one index seek however long the history.
    vendor_id    TEXT,
    importdate   MOMENT
);
CREATE INDEX Timport_product_by_receipt ON Timport_product (import_id);
CREATE INDEX Timport_product_by_purchase ON Timport_product (product_id, vendor_id, importdate, line_id);
-- Added since the first books were made, and so made in theirs too when they are opened.
CREATE INDEX IF NOT EXISTS Timport_product_by_order ON Timport_product (iorder_id);

CREATE TABLE Tbimport (
    bimport_id  TEXT NOT NULL PRIMARY KEY,
    vendor_id   TEXT REFERENCES Tvendor,
    name        TEXT,
    depot_id    TEXT REFERENCES Tdepot,
    duty_person TEXT,
    oper_person TEXT,
    bimportdate MOMENT,
    createdate  MOMENT,
    amt         DECIMAL,
    stat_flag   TEXT   NOT NULL DEFAULT '0',
    iover_flag  TEXT   DEFAULT 'n',
    cover_flag  TEXT   DEFAULT 'n',
    revision    BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX Tbimport_by_vendor ON Tbimport (vendor_id);
CREATE INDEX Tbimport_by_date ON Tbimport (bimportdate);
CREATE INDEX Tbimport_entered ON Tbimport (bimport_id) WHERE stat_flag = '0';

CREATE TABLE Tbimport_product (
    line_id      GENERATED_KEY,
    bimport_id   TEXT NOT NULL REFERENCES Tbimport,
    serial_no    INTEGER,
    import_id    TEXT DEFAULT '',
    product_id   TEXT NOT NULL REFERENCES Tproduct,
    name         TEXT,
    model        TEXT,
    specs        TEXT,
    productarea  TEXT,
    unit         TEXT,
    aboutprice   TEXT,
    batchno      TEXT,
    qty          DECIMAL,
    price        DECIMAL,
    bprice       DECIMAL,
    rebate       DECIMAL,
    cprice       DECIMAL,
    product_no   TEXT,
    product_date MOMENT,
    remark       TEXT,
    coll_qty     DECIMAL DEFAULT 0,
    coll_amt     DECIMAL DEFAULT 0,
    invoice_qty  DECIMAL DEFAULT 0,
    invoice_amt  DECIMAL DEFAULT 0,
    invoice_id   TEXT    DEFAULT ''
);
CREATE INDEX Tbimport_product_by_return ON Tbimport_product (bimport_id);
CREATE INDEX Tbimport_product_by_product ON Tbimport_product (product_id);
-- Added since the first books were made.
CREATE INDEX IF NOT EXISTS Tbimport_product_by_receipt ON Tbimport_product (import_id);

CREATE TABLE Tcinvoice (
    cinvoice_id  TEXT NOT NULL PRIMARY KEY,
    invoice_id   TEXT UNIQUE,
    vendor_id    TEXT REFERENCES Tvendor,
    name         TEXT,
    invoice_type TEXT,
    tax_rate     DECIMAL,
    amt          DECIMAL,
    tax_amt      DECIMAL,
    itax_amt     DECIMAL,
    invoicedate  MOMENT,
    createdate   MOMENT,
    oper_person  TEXT,
    stat_flag    TEXT   NOT NULL DEFAULT '0',
    revision     BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX Tcinvoice_by_vendor ON Tcinvoice (vendor_id);
CREATE INDEX Tcinvoice_by_date ON Tcinvoice (invoicedate);
CREATE INDEX Tcinvoice_entered ON Tcinvoice (cinvoice_id) WHERE stat_flag = '0';

CREATE TABLE Tcinvoice_product (
    line_id     GENERATED_KEY,
    cinvoice_id TEXT NOT NULL REFERENCES Tcinvoice,
    serial_no   INTEGER,
    import_id   TEXT DEFAULT '',  -- a receipt or a return
    product_id  TEXT NOT NULL REFERENCES Tproduct,
    name        TEXT,
    model       TEXT,
    specs       TEXT,
    productarea TEXT,
    unit        TEXT,
    batchno     TEXT,
    qty         DECIMAL,
    price       DECIMAL,
    amt         DECIMAL,
    rebate_qty  DECIMAL DEFAULT 0,
    rebate_amt  DECIMAL DEFAULT 0
);
CREATE INDEX Tcinvoice_product_by_invoice ON Tcinvoice_product (cinvoice_id);
CREATE INDEX Tcinvoice_product_by_source ON Tcinvoice_product (import_id);
CREATE INDEX Tcinvoice_product_by_product ON Tcinvoice_product (product_id);

CREATE VIEW vall_importreport AS
SELECT l.vendor_id, l.product_id, l.importdate, l.price, l.qty, l.import_id, l.line_id, '采购' AS flag
FROM Timport_product l JOIN Timport h ON h.import_id = l.import_id
WHERE h.stat_flag = '1';

-- Postings. Other modules write these tables too, by position: keep their columns as they are. ---

CREATE TABLE Tbatch_stock (
    depot_id      TEXT    NOT NULL REFERENCES Tdepot,
    batchno       TEXT    NOT NULL,
    product_id    TEXT    NOT NULL REFERENCES Tproduct,
    qty           DECIMAL NOT NULL,
    price         DECIMAL NOT NULL,
    product_no    TEXT,
    validday_date MOMENT,
    remark        TEXT,
    PRIMARY KEY (product_id, depot_id, batchno)
);
CREATE INDEX Tbatch_stock_by_batch ON Tbatch_stock (batchno) WHERE batchno <> '000000000000';

CREATE TABLE Tpay_account (
    account_id   TEXT NOT NULL PRIMARY KEY,
    account_date MOMENT,
    vendor_id    TEXT REFERENCES Tvendor,
    amt          DECIMAL,
    pay_amt      DECIMAL,
    rebate_amt   DECIMAL,
    orgbill_type TEXT NOT NULL,  -- 1 receipt, 2 return
    orgbill_id   TEXT NOT NULL,
    duty_person  TEXT,
    oper_person  TEXT,
    createdate   MOMENT,
    pay_remark   TEXT,
    UNIQUE (orgbill_id, orgbill_type)
);
CREATE INDEX Tpay_account_by_vendor ON Tpay_account (vendor_id);

CREATE TABLE Tpayment (
    payment_id  GENERATED_KEY,
    account_id  TEXT    NOT NULL REFERENCES Tpay_account,
    paydate     MOMENT  NOT NULL,
    pay_amt     DECIMAL NOT NULL,
    rebate_amt  DECIMAL NOT NULL,
    oper_person TEXT,
    remark      TEXT
);
CREATE INDEX Tpayment_by_account ON Tpayment (account_id);

-- Sales, written by the sales module and only read here -------------------------------------------

CREATE TABLE Tcustomer (
    customer_id TEXT NOT NULL PRIMARY KEY,
    name        TEXT
);

CREATE TABLE Tsale (
    sale_id     GENERATED_KEY,
    saledate    MOMENT  NOT NULL,
    customer_id TEXT    NOT NULL REFERENCES Tcustomer,
    product_id  TEXT    NOT NULL REFERENCES Tproduct,
    qty         DECIMAL NOT NULL,
    amt         DECIMAL NOT NULL,
    camt        DECIMAL NOT NULL  -- what the goods cost
);
CREATE INDEX Tsale_by_date ON Tsale (saledate);
CREATE INDEX Tsale_by_product ON Tsale (product_id);

-- Subqueries rather than joins: SQLite makes a join even for a sum that uses none of its columns.
CREATE VIEW vall_salereport AS
SELECT s.saledate, s.customer_id, s.product_id, s.qty, s.amt, s.camt,
       (SELECT p.lname FROM Tproduct p WHERE p.product_id = s.product_id) AS lname,
       (SELECT p.sname FROM Tproduct p WHERE p.product_id = s.product_id) AS sname
FROM Tsale s;
