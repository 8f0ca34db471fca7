# An SMTP server on the loopback for the mail tests: prints its port, keeps
# each mail it receives as mail-N.eml (the bytes as sent) with mail-N.json
# (envelope sender and recipients) in the folder given, and ends when its
# standard input is closed. With "smtputf8" after the folder it offers
# SMTPUTF8; without, it refuses any command that is not ASCII.
import asyncio
import json
import os
import sys

from aiosmtpd.smtp import SMTP

folder = sys.argv[1]
smtputf8 = sys.argv[2:] == ['smtputf8']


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


async def serve():
    # The system gives the port as it binds it: no other program can take it
    # between a choice and the binding.
    keeper = Keeper()
    server = await asyncio.get_running_loop().create_server(lambda: SMTP(keeper, enable_SMTPUTF8=smtputf8),
                                                            '127.0.0.1', 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)
    server.close()
    await server.wait_closed()


asyncio.run(serve())
