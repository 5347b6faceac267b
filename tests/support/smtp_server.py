"""An SMTP server on loopback. Prints its port, then a line of JSON for each mail that it accepts.

With a folder as its argument it makes a certificate there, and asks for TLS and for the password "gizli".
"""
import asyncio
import email
import email.policy
import json
import logging
import ssl
import subprocess
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


class Printer:
    async def handle_DATA(self, server, session, envelope):
        mail = email.message_from_bytes(envelope.content, policy=email.policy.default)
        files = {part.get_filename(): part.get_payload(decode=True).decode() for part in mail.iter_attachments()}
        print(json.dumps({"to": ";".join(envelope.rcpt_tos), "from": str(mail["From"]), "files": files,
                          "subject": str(mail["Subject"]), "body": mail.get_body().get_content()}), flush=True)
        return "250 OK"


def secure_options(folder):
    certificate, key = f"{folder}/certificate.pem", f"{folder}/key.pem"
    subprocess.run(["openssl", "req", "-x509", "-nodes", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                    "-subj", "/CN=test", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "1",
                    "-out", certificate, "-keyout", key], check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)
    return {"tls_context": context, "require_starttls": True, "auth_required": True,
            "authenticator": lambda *given: AuthResult(success=given[-1].password == b"gizli", handled=False)}


async def main():
    logging.disable()
    warnings.simplefilter("ignore")
    options = secure_options(sys.argv[1]) if len(sys.argv) > 1 else {}
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(Printer(), hostname="test", **options), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)


asyncio.run(main())
