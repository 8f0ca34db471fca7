# An SMTP server on the loopback that misbehaves after the envelope, as the
# second argument says: "data-250" answers DATA with 250 instead of asking
# for the message; "stall" asks for the message, then reads nothing more, so
# that a long message stays half sent. Prints its port, keeps no mail, and
# ends when its standard input is closed.
import asyncio
import socket
import sys

from aiosmtpd.smtp import SMTP

mode = sys.argv[2]


class Misbehaving(SMTP):
    async def smtp_DATA(self, arg):
        if mode == 'data-250':
            await self.push('250 OK')
            return
        await self.push('354 End data with <CR><LF>.<CR><LF>')
        self.transport.pause_reading()
        await asyncio.Event().wait()


async def serve():
    listening = socket.socket()
    # A small window: the client's sending stops soon after the server stops
    # reading.
    listening.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    listening.bind(('127.0.0.1', 0))
    listening.listen()
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: Misbehaving(None), sock=listening)
    print(listening.getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(serve())
