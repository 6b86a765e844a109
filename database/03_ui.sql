/* Record forms, search dialogs and common dialogs: the per-user column layouts
   of the grid views. One row per user, form and grid view; the lists hold one
   line per column of the view when it was saved, separated by a carriage
   return alone: component names, widths, positions and shown ("S"/"N"). */

CREATE TABLE usuariogrid (
  cdusuariogrid INTEGER NOT NULL,
  cdusuario INTEGER NOT NULL,
  cdform INTEGER NOT NULL,
  nmgrid VARCHAR(100) NOT NULL,
  dsnome BLOB SUB_TYPE TEXT,
  dstamanho BLOB SUB_TYPE TEXT,
  dsindice BLOB SUB_TYPE TEXT,
  dsvisivel BLOB SUB_TYPE TEXT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_usuariogrid PRIMARY KEY (cdusuariogrid),
  CONSTRAINT fk_usuariogrid_usuario FOREIGN KEY (cdusuario) REFERENCES usuario (cdusuario) ON DELETE CASCADE,
  CONSTRAINT fk_usuariogrid_form FOREIGN KEY (cdform) REFERENCES form (cdform) ON DELETE CASCADE
);
CREATE UNIQUE INDEX ix_usuariogrid_grade ON usuariogrid (cdusuario, cdform, nmgrid);

EXECUTE PROCEDURE catalogar_tabela (601, 'usuariogrid', 'Layout da Grade do Usuário');

EXECUTE PROCEDURE catalogar_campo ('cdusuariogrid', 'Código do Layout');
EXECUTE PROCEDURE catalogar_campo ('nmgrid', 'Grade');
EXECUTE PROCEDURE catalogar_campo ('dsnome', 'Colunas');
EXECUTE PROCEDURE catalogar_campo ('dstamanho', 'Larguras');
EXECUTE PROCEDURE catalogar_campo ('dsindice', 'Posições');
EXECUTE PROCEDURE catalogar_campo ('dsvisivel', 'Colunas Exibidas');

/* The company's code counters: one row per counter the company keeps, naming
   the database sequence behind it. The generic table editor shows each with
   the sequence's current value and lets the administrator restart it. */

CREATE TABLE empresagenerator (
  cdempresa BIGINT NOT NULL,
  cdempresagenerator INTEGER NOT NULL,
  nmempresagenerator VARCHAR(100),
  nmgenerator VARCHAR(31) NOT NULL,
  nugenerator BIGINT,
  nucontador BIGINT,
  cdusuarioi INTEGER,
  cdusuarioa INTEGER,
  cdcomputadori INTEGER,
  cdcomputadora INTEGER,
  tsinclusao TIMESTAMP,
  tsalteracao TIMESTAMP,
  CONSTRAINT pk_empresagenerator PRIMARY KEY (cdempresa, cdempresagenerator)
);

EXECUTE PROCEDURE catalogar_tabela (669, 'empresagenerator', 'Contadores');

EXECUTE PROCEDURE catalogar_campo ('cdempresagenerator', 'Código do Contador');
EXECUTE PROCEDURE catalogar_campo ('nmempresagenerator', 'Contador');
EXECUTE PROCEDURE catalogar_campo ('nmgenerator', 'Sequência');
EXECUTE PROCEDURE catalogar_campo ('nugenerator', 'Valor Inicial');
EXECUTE PROCEDURE catalogar_campo ('nucontador', 'Valor Atual');

/* The words of the names the type-ahead lists look for anywhere ("Qualquer
   parte"), kept by the database as the named rows are written, so that a row
   another workstation saves is found at once:
   - palavra: every word once, exactly as written (a name is cut into words at
     its spaces);
   - palavratrigrama: the three-character pieces of each word, compared with
     case and accents folded; a word with a character outside plain Latin
     (letters with their accents, digits and signs) has instead one piece of
     the replacement character U+FFFD, which no piece of plain Latin equals,
     and is a candidate for every search, so that no folding the pieces
     cannot see loses a row;
   - each table searched keeps beside its rows the codes of their words (see
     clientebusca), written by its triggers through palavras_busca.
   A "contains" requery finds, for each typed word, the words holding it through
   their pieces, then the rows holding such words through the indexes of those
   codes, and checks the typed text on the row itself as it always did. */

CREATE SEQUENCE cdpalavra_gen;

CREATE TABLE palavra (
  cdpalavra INTEGER NOT NULL,
  nmpalavra VARCHAR(120) NOT NULL,
  CONSTRAINT pk_palavra PRIMARY KEY (cdpalavra)
);
CREATE INDEX ix_palavra_nmpalavra ON palavra (nmpalavra);

CREATE TABLE palavratrigrama (
  cdpalavra INTEGER NOT NULL,
  trigrama VARCHAR(3) NOT NULL COLLATE UNICODE_CI_AI
);
CREATE INDEX ix_palavratrigrama ON palavratrigrama (trigrama);

EXECUTE PROCEDURE catalogar_tabela (698, 'palavra', 'Palavra dos Nomes Pesquisados');
EXECUTE PROCEDURE catalogar_tabela (699, 'palavratrigrama', 'Trigrama da Palavra');

SET TERM ^ ;

/* True when every character of the text is plain Latin: from the space to "~"
   or from U+00A0 to U+00FF. These fold one for one (a letter to its capital
   without accent), so a word of them holds every piece of any text folded
   into it; a combining accent, say, folds away and joins the letters around
   it. */
CREATE FUNCTION palavra_latina (texto VARCHAR(120))
RETURNS BOOLEAN
AS
DECLARE VARIABLE i INTEGER = 1;
DECLARE VARIABLE n INTEGER;
DECLARE VARIABLE c VARCHAR(1);
BEGIN
  n = COALESCE(CHAR_LENGTH(texto), 0);
  WHILE (i <= n) DO
  BEGIN
    c = SUBSTRING(texto FROM i FOR 1);
    IF (NOT ((OCTET_LENGTH(c) = 1 AND c >= ' ' AND c <= '~') OR
             (OCTET_LENGTH(c) = 2 AND c >= _UTF8 x'C2A0' AND c <= _UTF8 x'C3BF'))) THEN
      RETURN FALSE;
    i = i + 1;
  END
  RETURN TRUE;
END^

/* The code of a word, registered with its pieces when new; NULL for a plain
   Latin word of fewer than three characters, which no typed word of three or
   more can be found in. Two workstations registering the same new word at
   once each keep their own code: both are found. */
CREATE FUNCTION palavra_codigo (w VARCHAR(120))
RETURNS INTEGER
AS
DECLARE VARIABLE cd INTEGER;
DECLARE VARIABLE k INTEGER = 1;
DECLARE VARIABLE n INTEGER;
DECLARE VARIABLE latina BOOLEAN;
BEGIN
  n = CHAR_LENGTH(w);
  IF (n < 3) THEN
    IF (palavra_latina(w)) THEN RETURN NULL;
  SELECT FIRST 1 cdpalavra FROM palavra WHERE nmpalavra = :w INTO :cd;
  IF (cd IS NOT NULL) THEN RETURN cd;
  cd = NEXT VALUE FOR cdpalavra_gen;
  INSERT INTO palavra (cdpalavra, nmpalavra) VALUES (:cd, :w);
  latina = palavra_latina(w);
  IF (NOT latina) THEN
    INSERT INTO palavratrigrama (cdpalavra, trigrama) VALUES (:cd, _UTF8 x'EFBFBD');
  ELSE
    WHILE (k <= n - 2) DO
    BEGIN
      INSERT INTO palavratrigrama (cdpalavra, trigrama) VALUES (:cd, SUBSTRING(:w FROM :k FOR 3));
      k = k + 1;
    END
  RETURN cd;
END^

/* The codes of the distinct words of a name, in order, for the eight word
   columns of a search table; the eighth is 0 when the name has more words (or
   a word too long for the list), so that the row is a candidate for every
   search. */
CREATE PROCEDURE palavras_busca (texto VARCHAR(250))
RETURNS (c1 INTEGER, c2 INTEGER, c3 INTEGER, c4 INTEGER, c5 INTEGER, c6 INTEGER, c7 INTEGER, c8 INTEGER)
AS
DECLARE VARIABLE i INTEGER = 1;
DECLARE VARIABLE j INTEGER;
DECLARE VARIABLE n INTEGER;
DECLARE VARIABLE q INTEGER = 0;
DECLARE VARIABLE cd INTEGER;
DECLARE VARIABLE mais BOOLEAN = FALSE;
BEGIN
  n = COALESCE(CHAR_LENGTH(texto), 0);
  WHILE (i <= n) DO
  BEGIN
    j = POSITION(' ', texto, i);
    IF (j = 0) THEN j = n + 1;
    IF (j - i > 120) THEN
      mais = TRUE;
    ELSE IF (j > i) THEN
    BEGIN
      cd = palavra_codigo(SUBSTRING(texto FROM i FOR j - i));
      IF (cd IS NOT NULL AND cd IS DISTINCT FROM c1 AND cd IS DISTINCT FROM c2 AND cd IS DISTINCT FROM c3 AND
          cd IS DISTINCT FROM c4 AND cd IS DISTINCT FROM c5 AND cd IS DISTINCT FROM c6 AND
          cd IS DISTINCT FROM c7 AND cd IS DISTINCT FROM c8) THEN
      BEGIN
        q = q + 1;
        IF (q = 1) THEN c1 = cd;
        ELSE IF (q = 2) THEN c2 = cd;
        ELSE IF (q = 3) THEN c3 = cd;
        ELSE IF (q = 4) THEN c4 = cd;
        ELSE IF (q = 5) THEN c5 = cd;
        ELSE IF (q = 6) THEN c6 = cd;
        ELSE IF (q = 7) THEN c7 = cd;
        ELSE IF (q = 8) THEN c8 = cd;
        ELSE mais = TRUE;
      END
    END
    i = j + 1;
  END
  IF (mais) THEN c8 = 0;
  SUSPEND;
END^

SET TERM ; ^
