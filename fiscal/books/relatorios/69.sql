select r.* from itregapuracao r
where r.cdempresa=:WHERE and r.cdlp1a=:WHERE2 and r.cdtpimposto=1
