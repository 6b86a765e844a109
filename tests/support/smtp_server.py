#!/usr/bin/python3
"""A local SMTP server for the mail tests, on 127.0.0.1.

It speaks SMTP through aiosmtpd and checks what it receives as a mail provider
does: EHLO first, TLS (implicit, or STARTTLS that it requires before anything
else), AUTH PLAIN/LOGIN with the one account it knows and only over TLS,
mail only from an authenticated session and only from the logged-in address,
and messages with CR LF line ends, lines of at most 998 bytes and the From and
Date headers. Each accepted message is parsed with Python's own e-mail package
and written to the output folder as N.eml (the bytes received), N.json (what
the parser read) and N-<i>.bin (each attachment, decoded).

Usage: smtp_server.py --mode implicit|starttls|plain --cert C --key K
                      --user U --password P --out DIR
Prints "READY <port>" once it listens.
"""
import argparse
import asyncio
import email
import email.policy
import json
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--mode", choices=["implicit", "starttls", "plain"], required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--out", required=True)
    return p.parse_args()


def server_context(args):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    ctx.load_cert_chain(args.cert, args.key)
    return ctx


def encrypted(server):
    transport = server.transport
    return transport is not None and transport.get_extra_info("ssl_object") is not None


class Handler:
    def __init__(self, args):
        self.args = args
        self.count = 0

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if not session.authenticated:
            return "530 5.7.0 Authentication required"
        if address != self.args.user:
            return "553 5.7.1 Sender address rejected: not owned by user " + self.args.user
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content if envelope.original_content is not None else envelope.content
        if isinstance(raw, str):
            raw = raw.encode("utf-8")
        for line in raw.split(b"\r\n"):
            if b"\n" in line or b"\r" in line:
                return "550 5.6.0 Bare CR or LF in message"
            if len(line) > 998:
                return "550 5.6.0 Line too long"
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        if msg["From"] is None or msg["Date"] is None:
            return "550 5.6.0 Message lacks From or Date"
        self.count += 1
        base = os.path.join(self.args.out, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        body = msg.get_body(("html", "plain"))
        attachments = []
        for i, part in enumerate(msg.iter_attachments()):
            path = "%s-%d.bin" % (base, i)
            with open(path, "wb") as f:
                f.write(part.get_payload(decode=True))
            attachments.append({"filename": part.get_filename(), "file": path,
                                "content_type": part.get_content_type()})
        info = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else "",
            "from": [a.addr_spec for a in msg["From"].addresses],
            "from_name": [a.display_name for a in msg["From"].addresses],
            "to": [a.addr_spec for a in msg["To"].addresses] if msg["To"] else [],
            "cc": [a.addr_spec for a in msg["Cc"].addresses] if msg["Cc"] else [],
            "reply_to": [a.addr_spec for a in msg["Reply-To"].addresses] if msg["Reply-To"] else [],
            "bcc_header": msg["Bcc"] is not None,
            "subject": str(msg["Subject"] or ""),
            "body_type": body.get_content_type() if body else "",
            "body": body.get_content() if body else "",
            "attachments": attachments,
        }
        with open(base + ".json.tmp", "w", encoding="utf-8") as f:
            json.dump(info, f, ensure_ascii=False)
        os.rename(base + ".json.tmp", base + ".json")
        return "250 2.0.0 Message accepted"


def authenticator_for(args):
    def authenticate(server, session, envelope, mechanism, auth_data):
        if not encrypted(server):
            return AuthResult(success=False, handled=False)
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        ok = auth_data.login == args.user.encode() and auth_data.password == args.password.encode()
        return AuthResult(success=ok, handled=False, auth_data=auth_data)
    return authenticate


async def main():
    args = parse_args()
    # The implicit-TLS mode asks for AUTH with auth_require_tls off (see below).
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    handler = Handler(args)
    implicit = server_context(args) if args.mode == "implicit" else None
    starttls = server_context(args) if args.mode == "starttls" else None

    def factory():
        return SMTP(handler, hostname="127.0.0.1", ident="orvane-test-smtp",
                    tls_context=starttls, require_starttls=starttls is not None,
                    # Over implicit TLS the connection is encrypted from the start
                    # (aiosmtpd only knows STARTTLS): the authenticator checks it.
                    auth_require_tls=args.mode != "implicit", auth_required=True,
                    authenticator=authenticator_for(args), decode_data=False)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, "127.0.0.1", 0, ssl=implicit)
    print("READY", server.sockets[0].getsockname()[1], flush=True)
    # Ends when the test closes our standard input.
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    await reader.read()
    server.close()


if __name__ == "__main__":
    asyncio.run(main())
