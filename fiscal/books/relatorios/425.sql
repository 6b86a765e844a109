select l.cdlp1a, l.dtinicio, l.dtfinal from lp1a l
where l.cdlp1a=:WHERE
