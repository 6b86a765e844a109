-- What release 26.7.0.0 adds to tables that existed before it (its new tables come from their schema scripts).

-- An electronic invoice the service may hold is never deleted, by any road (07_invoicing.sql).
CREATE EXCEPTION orvane_saida_no_servico 'A nota fiscal eletrônica pode estar no serviço fiscal: não é possível excluí-la.';

SET TERM ^ ;

CREATE TRIGGER saida_no_servico_bd FOR saida BEFORE DELETE
AS
BEGIN
  IF (old.nudocfiscalicms IN ('55', '65', '62', '98') AND
      old.nustdocumento IN ('99', '96', '97', '00', '02', '04')) THEN
    EXCEPTION orvane_saida_no_servico 'A nota ' || coalesce(old.nusaida, 0) || ' está na situação ' ||
      old.nustdocumento || ' e o serviço fiscal pode ter o documento.' || ascii_char(13) ||
      'Não é possível excluí-la nem devolver o seu número: use "Consultar" para buscar a situação da nota.';
END^

SET TERM ; ^

-- The NFC-e switched offline after a send without an answer keeps the copy signed first (09_einvoice.sql).
INSERT INTO tpsaidaxml (cdtpsaidaxml, nmtpsaidaxml) VALUES (4, 'Enviado antes da contingência');
