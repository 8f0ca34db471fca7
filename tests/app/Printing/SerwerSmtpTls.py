# An SMTP server on the loopback that offers TLS with a certificate it signed
# itself, which no client can trust: prints its port, keeps no mail, and ends
# when its standard input is closed.
import asyncio
import os
import socket
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP

folder = sys.argv[1]
certificate = os.path.join(folder, 'serwer.pem')
key = os.path.join(folder, 'serwer.key')
subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=127.0.0.1',
                '-keyout', key, '-out', certificate], check=True, capture_output=True)
context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(certificate, key)


class Refuser:
    async def handle_DATA(self, server, session, envelope):
        return '554 no mail is expected'


async def serve():
    listening = socket.socket()
    listening.bind(('127.0.0.1', 0))
    listening.listen()
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(Refuser(), tls_context=context, require_starttls=True),
                                      sock=listening)
    print(listening.getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(serve())
