# An SMTP server on the loopback for the mail tests: prints its port, keeps
# each mail it receives as mail-N.eml (the bytes as sent) with mail-N.json
# (envelope sender and recipients) in the folder given, and ends when its
# standard input is closed.
import json
import os
import socket
import sys

from aiosmtpd.controller import Controller

folder = sys.argv[1]


class Keeper:
    def __init__(self):
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        name = os.path.join(folder, 'mail-%d' % self.count)
        with open(name + '.eml', 'wb') as mail:
            mail.write(envelope.original_content or envelope.content)
        with open(name + '.json', 'w') as data:
            json.dump({'from': envelope.mail_from, 'to': envelope.rcpt_tos}, data)
        return '250 OK'


probe = socket.socket()
probe.bind(('127.0.0.1', 0))
port = probe.getsockname()[1]
probe.close()
controller = Controller(Keeper(), hostname='127.0.0.1', port=port)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
